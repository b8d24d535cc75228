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

# Context switches of every thread of a process, and its processor ticks.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print n + 0 }'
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
  s0=$(switches "$program_pid") t0=$(ticks "$program_pid")
  [ -z "$office" ] || { o0=$(switches "$office"); p0=$(ticks "$office"); }
  sleep "$seconds"
  s1=$(switches "$program_pid") t1=$(ticks "$program_pid")
  hz=$(getconf CLK_TCK)
  printf '%-28s %8.2f wake-ups/s  %6d ms of processor over %d s\n' "$name" \
    "$(echo "($s1 - $s0) / $seconds" | bc -l)" $(((t1 - t0) * 1000 / hz)) "$seconds"
  if [ -n "$office" ]; then
    o1=$(switches "$office") p1=$(ticks "$office")
    printf '%-28s %8.2f wake-ups/s  %6d ms of processor over %d s\n' "  (its LibreOffice)" \
      "$(echo "($o1 - $o0) / $seconds" | bc -l)" $(((p1 - p0) * 1000 / hz)) "$seconds"
  fi
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
}

# The office's start window is a short one: the main window is taller.
measure "minimal Qt window" 1 "$minimal"
measure "word-jargonix (built-in)" 120 "$program" --expressions "$work/pipeau.ini"
measure "word-jargonix --host writer" 120 "$program" --host writer --expressions "$work/pipeau.ini"
