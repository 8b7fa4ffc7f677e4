#!/usr/bin/env bash
# Compiles the locales the tests use into a folder of the build, so that no
# system locale has to be generated: tests point LOCPATH at it.
# Usage: scripts/make-locales.sh OUTDIR NAME...   (NAME like de_DE.UTF-8)
set -euo pipefail
out=$1; shift
mkdir -p "$out"
for name in "$@"; do
  src=${name%%.*}
  charmap=${name#*.}
  [[ -d "$out/$name" ]] && continue
  # localedef exits 1 for mere warnings; the folder tells whether it worked.
  localedef --no-archive -c -i "$src" -f "$charmap" "$out/$name" >/dev/null 2>&1 || true
  [[ -f "$out/$name/LC_NUMERIC" ]] || { echo "make-locales: could not build $name" >&2; exit 1; }
done
