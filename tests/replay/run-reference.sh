#!/bin/sh
# Checks the expected output of every replay script in FOLDER (NAME.out, and
# whether NAME.err says the script is rejected) against reference.py, the
# independent model of the calculator. Exit status 77, which CTest counts as
# skipped, when Python 3 or its mpmath module (Debian package python3-mpmath)
# is missing.
#
#   run-reference.sh FOLDER

folder=$1
if ! command -v python3 >/dev/null 2>&1; then
  echo "skipped: no python3 to run reference.py"
  exit 77
fi
if ! python3 -c 'import mpmath' >/dev/null 2>&1; then
  echo "skipped: reference.py needs Python's mpmath (Debian package python3-mpmath)"
  exit 77
fi
exec python3 "$folder/reference.py" --check "$folder"/*.replay
