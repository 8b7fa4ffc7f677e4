#!/usr/bin/env bash
# The desktop entry as installed: desktop_entry_test.sh BUILD_DIR
# Installs the build into a scratch folder, validates the entry and checks
# that its Exec names the installed program and its Icon the installed icon.
# (StartupWMClass is checked against the running window by the X11 test.)
set -euo pipefail

build=$1
command -v desktop-file-validate >/dev/null || { echo "SKIP: desktop-file-validate is missing (desktop-file-utils)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/usr" >/dev/null

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
entry="$work/usr/share/applications/dursoma.desktop"
[[ -f $entry ]] || { echo "FAIL: no desktop entry at share/applications/dursoma.desktop"; exit 1; }

if desktop-file-validate "$entry"; then echo "ok: desktop-file-validate"; else fail "desktop-file-validate"; fi

key() { sed -n "s/^$1=//p" "$entry"; }
exec_program=$(key Exec | cut -d' ' -f1)
if [[ -x "$work/usr/bin/$exec_program" ]]; then echo "ok: Exec=$exec_program is installed"; else fail "Exec=$exec_program is not in bin/"; fi

icon=$(key Icon)
for file in scalable/apps/$icon.svg 16x16/apps/$icon.png 48x48/apps/$icon.png 256x256/apps/$icon.png; do
  if [[ -f "$work/usr/share/icons/hicolor/$file" ]]; then echo "ok: icon $file"; else fail "Icon=$icon: no $file"; fi
done
[[ -n "$(key StartupWMClass)" ]] || fail "no StartupWMClass"
(( failures == 0 ))
