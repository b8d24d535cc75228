#!/bin/sh
# Wake-ups and processor time of the program at rest (its window open,
# nothing typing), with the Writer host and the built-in one, against a
# minimal Qt window, side by side in one run. A wake-up is a context switch
# of any of the process's threads, as the kernel counts them; the office's
# own process is counted apart (it is LibreOffice's, not ours).
#   bench/idle-wakeups.sh [build folder] [seconds]
# Needs a display (DISPLAY: an X server such as Xvfb, with a window manager)
# and xdotool; run it as the user who will use the program.
set -eu
build=$(realpath "${1:-build}")
seconds=${2:-60}
program=$build/word-jargonix
minimal=$build/bench/minimal_window

command -v xdotool >/dev/null || { echo "xdotool is needed (apt-get install xdotool)" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "a display is needed (DISPLAY)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Per thread: its context switches (each sleep it wakes from is one). A
# thread that ends during the period takes its figure along (Qt's idle pool
# threads end after 30 s): the total counts the threads alive at the end,
# from zero for those born meanwhile.
threads() {
  for task in /proc/"$1"/task/*; do
    awk -v t="${task##*/}" '/ctxt_switches/ {n += $2} END {print t, n}' "$task/status" 2>/dev/null
  done
}
switches_since() {  # the file of threads() at the start, the process
  threads "$2" | awk 'NR == FNR {s[$1] = $2; next} {d += $2 - s[$1]} END {print d + 0}' "$1" -
}
ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' /proc/"$1"/stat; }

# The soffice.bin started by a process, if any.
office_of() {
  for stat in /proc/[0-9]*/stat; do
    { read -r line <"$stat"; } 2>/dev/null || continue
    case $line in *"(soffice.bin) "*) ;; *) continue ;; esac
    set -- $(echo "$line" | sed 's/.*) //')
    [ "$2" = "$program_pid" ] && basename "$(dirname "$stat")" && return
  done
  return 0
}

main_window_shown() {
  for window in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    height=$(xdotool getwindowgeometry "$window" | awk -F'[x ]' '/Geometry/ { print $NF }')
    [ "${height:-0}" -ge "$min_height" ] && return 0
  done
  return 1
}

measure() {  # name, the height of its main window at least, then the command
  name=$1
  min_height=$2
  shift 2
  "$@" >"$work/out" 2>&1 &
  program_pid=$!
  # At rest once its main window is up: the office's start may take a
  # while, and the window that shows it is a short one.
  waited=0
  until main_window_shown; do
    sleep 1
    waited=$((waited + 1))
    [ $waited -lt 120 ] || { echo "$name: no window after 120 s" >&2; kill "$program_pid"; return; }
  done
  sleep 5
  office=$(office_of)
  threads "$program_pid" >"$work/program" && t0=$(ticks "$program_pid")
  [ -z "$office" ] || { threads "$office" >"$work/office"; p0=$(ticks "$office"); }
  sleep "$seconds"
  s=$(switches_since "$work/program" "$program_pid") t1=$(ticks "$program_pid")
  hz=$(getconf CLK_TCK)
  printf '%-28s %8.2f wake-ups/s  %6d ms of processor over %d s\n' "$name" \
    "$(echo "$s / $seconds" | bc -l)" $(((t1 - t0) * 1000 / hz)) "$seconds"
  if [ -n "$office" ]; then
    o=$(switches_since "$work/office" "$office") p1=$(ticks "$office")
    printf '%-28s %8.2f wake-ups/s  %6d ms of processor over %d s\n' "  (its LibreOffice)" \
      "$(echo "$o / $seconds" | bc -l)" $(((p1 - p0) * 1000 / hz)) "$seconds"
  fi
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
}

# The office's start window is a short one: the main window is taller.
measure "minimal Qt window" 1 "$minimal"
measure "word-jargonix (built-in)" 120 "$program" --expressions "$work/pipeau.ini"
measure "word-jargonix --host writer" 120 "$program" --host writer --expressions "$work/pipeau.ini"
