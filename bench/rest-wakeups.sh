#!/usr/bin/env bash
# The program at rest, as an unprivileged user sees it: after it typed with
# its key click into a sound server (a PulseAudio null sink), then was
# stopped (and, in a second copy, paused), against a minimal Qt window, side
# by side in one run on a display of their own. For each process: its
# wake-ups a second (the context switches of all its threads) and the
# processor time it used over the period.
#   bench/rest-wakeups.sh [build folder] [seconds] [display number]
# Run as root, the programs and the sound server run as nobody (setpriv),
# with a fresh home; run as another user, as that user. Needs Xvfb,
# pulseaudio and the build's tests (the probe that presses the buttons:
# build/tests/libjargonix_typing_probe.so) and bench/minimal_window.
set -euo pipefail
build=$(realpath "${1:-build}")
seconds=${2:-60}
display=:${3:-97}
program=$build/word-jargonix
probe=$build/tests/libjargonix_typing_probe.so
minimal=$build/bench/minimal_window
for file in "$program" "$probe" "$minimal"; do
  [ -e "$file" ] || { echo "missing: $file (build the program, its tests and benchmarks)" >&2; exit 1; }
done
for tool in Xvfb pulseaudio; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (tools/install-deps)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/jargonix-rest-XXXXXX)
chmod 755 "$work"
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody:nogroup "$work/home" "$work/run"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Everything the user's session would give it, and nothing of ours. Started
# with & (a subshell), it becomes the program: $! is the program's.
user_env() {
  exec "${as_user[@]}" env -i HOME="$work/home" XDG_RUNTIME_DIR="$work/run" PATH=/usr/bin:/bin DISPLAY="$display" \
    PULSE_SERVER="unix:$work/run/native" "$@"
}

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
user_env pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-level=error \
  --load=module-null-sink --load=module-suspend-on-idle --load="module-native-protocol-unix auth-anonymous=1 socket=$work/run/native" \
  >"$work/pulse.log" 2>&1 &
pulse=$!
pids+=("$pulse")
for _ in $(seq 50); do [ -S "$work/run/native" ] && break; sleep 0.1; done

# Two copies type with clicks at the fastest speed for three seconds; one
# is then stopped, the other paused.
start_copy() {  # name rest
  mkdir -p "$work/$1"
  chmod 777 "$work/$1"
  user_env LD_PRELOAD="$probe" JARGONIX_PROBE_REPORT="$work/$1/report" JARGONIX_PROBE_REST="$2" \
    JARGONIX_PROBE_REST_AFTER_MS=3000 "$program" --expressions "$work/$1/pipeau.ini" >"$work/$1.log" 2>&1 &
  pids+=($!)
}
start_copy stopped stop
stopped=${pids[-1]}
start_copy paused pause
paused=${pids[-1]}
user_env "$minimal" >"$work/minimal.log" 2>&1 &
minimal_pid=$!
pids+=("$minimal_pid")

# Both copies' clicks reach the server while they type: a stream each.
streams=0
for _ in $(seq 300); do
  streams=$( (user_env pactl list short sink-inputs) 2>/dev/null | wc -l)
  [ "$streams" -ge 2 ] && break
  sleep 0.1
done
echo "streams into the null sink while typing: $streams (a click player each)"
for _ in $(seq 300); do
  grep -qs resting "$work/stopped/report" && grep -qs resting "$work/paused/report" && break
  sleep 0.1
done
grep -qs resting "$work/stopped/report" && grep -qs resting "$work/paused/report" ||
  { echo "the copies did not come to rest:" >&2; cat "$work"/*.log >&2; exit 1; }
sleep 5  # past the player's silence before it rests, and the window's last paints

# Per thread: its context switches (each sleep it wakes from is one) and its
# processor time in ns. A thread that ends during the period takes its
# figures along (Qt's idle pool threads end after 30 s): the totals below
# count the threads alive at the end, from zero for those born meanwhile.
threads() {
  for task in /proc/"$1"/task/*; do
    awk -v t="${task##*/}" '/ctxt_switches/ {n += $2} END {printf "%s %d ", t, n}' "$task/status" 2>/dev/null &&
      awk '{print $1}' "$task/schedstat" 2>/dev/null
  done
}
names=(word-jargonix-stopped word-jargonix-paused minimal-qt-window pulseaudio-server)
watched=("$stopped" "$paused" "$minimal_pid" "$pulse")
for i in "${!watched[@]}"; do threads "${watched[$i]}" >"$work/before-$i"; done
sleep "$seconds"
printf '%-24s %12s %14s\n' process "wake-ups/s" "cpu ms in ${seconds}s"
for i in "${!watched[@]}"; do
  threads "${watched[$i]}" >"$work/after-$i"
  awk -v n="${names[$i]}" -v t="$seconds" 'NR == FNR {s[$1] = $2; c[$1] = $3; next}
    {ds += $2 - s[$1]; dc += $3 - c[$1]} END {printf "%-24s %12.2f %14.1f\n", n, ds / t, dc / 1e6}' \
    "$work/before-$i" "$work/after-$i"
done
