#!/bin/sh
# Runs one replay script and compares what the tool prints with the expected
# files next to the script: NAME.out for standard output and, for a script
# that must be rejected, NAME.err for standard error (exit status 2; without
# NAME.err standard error must stay empty and the status 0). A mismatch prints
# the difference.
#
#   run-golden.sh TOOL SCRIPT [stdin]   (stdin: feed the script on standard input)

tool=$1
script=$2
base=${script%.replay}
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT

if [ "${3:-}" = stdin ]; then
  "$tool" <"$script" >"$tmp/out" 2>"$tmp/err"
else
  "$tool" "$script" >"$tmp/out" 2>"$tmp/err"
fi
status=$?

failed=0
diff -u --label "expected $base.out" --label "actual output" "$base.out" "$tmp/out" || failed=1
if [ -f "$base.err" ]; then
  expected_status=2
  diff -u --label "expected $base.err" --label "actual error output" "$base.err" "$tmp/err" || failed=1
else
  expected_status=0
  diff -u --label "no error output expected" --label "actual error output" /dev/null "$tmp/err" || failed=1
fi
if [ "$status" -ne "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"
  failed=1
fi
exit $failed
