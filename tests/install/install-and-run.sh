#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed program from
# there, as a user would: its lists go to the configuration folder it is
# given, nothing is written under the prefix, and the window module is found.
# Usage: install-and-run.sh CMAKE BUILD_FOLDER
set -euo pipefail
cmake=$1
build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/jargonix-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
program=$work/prefix/bin/word-jargonix
for file in bin/word-jargonix lib/word-jargonix/libjargonix-gui.so share/applications/word-jargonix.desktop \
  share/man/man1/word-jargonix.1.gz share/icons/hicolor/scalable/apps/word-jargonix.svg \
  share/bash-completion/completions/word-jargonix; do
  [ -f "$work/prefix/$file" ] || fail "$file was not installed"
done
[ ! -f "$build/libjargonix-writer.so" ] || [ -f "$work/prefix/lib/word-jargonix/libjargonix-writer.so" ] ||
  fail "the Writer module was not installed"
(cd "$work/prefix" && find . | sort) >"$work/before"

run() { env -u XDG_CONFIG_HOME HOME="$work/home" XDG_CONFIG_HOME="$work/config" "$program" "$@"; }

# The first start writes the built-in lists in the configuration folder.
run --print 3 >"$work/text" || fail "--print 3 failed"
[ "$(grep -o '\. ' "$work/text" | wc -l)" -eq 3 ] || fail "--print 3 wrote: $(cat "$work/text")"
lists=$work/config/word-jargonix/pipeau.ini
[ -f "$lists" ] || fail "no lists in $lists"
head -c 8 "$lists" | grep -q '^\[Pipo 0\]$' || fail "$lists does not hold the lists"
[ "$(stat -c %a "$work/config/word-jargonix")" = 700 ] || fail "the configuration folder is not the user's alone"

# Later starts read them from there.
printf '[Pipo 1]\r\nvu\r\n[Pipo 2]\r\nla crise\r\n[Pipo 8]\r\nconnue\r\n' >"$lists"
[ "$(run --print 1)" = "Vu la crise connue. " ] || fail "the lists in $lists were not used"
run --help | grep -qF "Lists used: $lists" || fail "--help does not name $lists"

# Without XDG_CONFIG_HOME, ~/.config.
env -u XDG_CONFIG_HOME HOME="$work/home" "$program" --print 1 >/dev/null || fail "--print 1 without XDG_CONFIG_HOME"
[ -f "$work/home/.config/word-jargonix/pipeau.ini" ] || fail "no lists in ~/.config/word-jargonix"

# The window module is found from the installed executable: the window is
# still up when the time runs out.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 env HOME="$work/home" XDG_CONFIG_HOME="$work/config" "$program" \
  2>"$work/gui-errors" || status=$?
[ "$status" -eq 124 ] || fail "the window did not stay up (exit $status): $(cat "$work/gui-errors")"

# The Writer module is found too: its own message about the missing office
# (the box that follows waits for a user; the time ends it).
if [ -f "$build/libjargonix-writer.so" ]; then
  QT_QPA_PLATFORM=offscreen JARGONIX_OFFICE_DIR=/nonexistent timeout 3 env HOME="$work/home" \
    XDG_CONFIG_HOME="$work/config" "$program" --host writer 2>"$work/writer-errors" || true
  grep -qF "LibreOffice n'est pas installé" "$work/writer-errors" ||
    fail "the installed copy did not load its Writer module: $(cat "$work/writer-errors")"
fi

(cd "$work/prefix" && find . | sort) >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "files were written under the prefix"
echo "installed copy works from $work/prefix"
