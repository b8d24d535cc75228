#!/bin/sh
# Runs a Python check of the program's accessibility tree in a world of its
# own: an X server (Xvfb), a D-Bus session and its accessibility bus. Exits
# 77 (skipped) when one of those tools is not installed.
# Usage: run-under-atspi.sh <check.py> <program> [args for the check...]
set -eu
check=$1
shift
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb dbus-run-session; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -x "$launcher" ] || { echo "skipped: at-spi2-core is not installed"; exit 77; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/jargonix-atspi-XXXXXX")
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
mkdir -m 700 "$work/run" "$work/home"

# The server picks a free display and says which. -noreset: the
# accessibility bus's launcher connects first, writes the bus's address on
# the root window and leaves; without it the server would then reset, losing
# that address, and refuse the program's connection while it does ("could
# not connect to display", seen under a loaded CI).
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
tries=0
until [ -s "$work/display" ]; do
  tries=$((tries + 1))
  [ "$tries" -le 100 ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  sleep 0.1
done

env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work" LANG=C.UTF-8 \
  DISPLAY=":$(cat "$work/display")" \
  dbus-run-session -- sh -c '"$1" --launch-immediately >/dev/null 2>&1 & launcher=$!
    shift; "$@"; status=$?; kill $launcher 2>/dev/null; exit $status' sh "$launcher" "$python" "$check" "$@"
