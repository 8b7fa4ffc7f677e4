#!/usr/bin/env bash
# The program's command line and start without a display:
# program_test.sh PROGRAM VERSION
# --help and --version answer on standard output with no display at all; no
# display (none set, an X server or a Wayland compositor that does not answer,
# no Qt plugin for the platform) is one line on standard error and status 1,
# never an abort; an unknown option is refused, also without a display; Qt's
# own options still work; --log-level and TESSARON_LOG_LEVEL set the
# diagnostic level.
set -uo pipefail

program=$1 version=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run NAME ENV... -- ARGS...: runs the program with only the given
# environment (besides PATH and HOME), for at most $limit seconds; status in
# $status, output in files.
limit=10
run() {
  local name=$1; shift
  local env=()
  while [[ $1 != -- ]]; do env+=("$1"); shift; done
  shift
  env -i PATH="$PATH" HOME="$HOME" XDG_RUNTIME_DIR="$work" "${env[@]}" \
    timeout "$limit" "$program" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null
  status=$?
}
expect() {  # expect NAME STATUS STDOUT-PATTERN STDERR-LINES (pattern "" for no output)
  local name=$1 want=$2 pattern=$3 lines=$4 before=$failures
  [[ $status == "$want" ]] || fail "$name: status $status, expected $want"
  if [[ -z $pattern ]]; then
    [[ ! -s "$work/$name.out" ]] || fail "$name: printed on stdout: $(cat "$work/$name.out")"
  else
    grep -Eq "$pattern" "$work/$name.out" || fail "$name: stdout does not match '$pattern': $(cat "$work/$name.out")"
  fi
  local got
  got=$(wc -l <"$work/$name.err")
  [[ $got == "$lines" ]] || fail "$name: $got lines on stderr, expected $lines: $(cat "$work/$name.err")"
  (( failures > before )) || echo "ok: $name"
}

run version -- --version
expect version 0 "^tessaron $version\$" 0
run version-short -- -v
expect version-short 0 "^tessaron $version\$" 0
run help -- --help
expect help 0 '^Usage: .*tessaron \[options\]$' 0
grep -q -- '--version' "$work/help.out" || fail "help: --version is not listed"

run no-display --
expect no-display 1 '' 1
grep -q 'DISPLAY and WAYLAND_DISPLAY are unset' "$work/no-display.err" || fail "no-display: $(cat "$work/no-display.err")"
run unreachable DISPLAY=:8731 --
expect unreachable 1 '' 1
grep -q 'cannot connect to the X display ":8731"' "$work/unreachable.err" || fail "unreachable: $(cat "$work/unreachable.err")"

# Start-ups that cannot show a window: one line and status 1, before Qt
# would abort. NAME, the line's words, the environment, the arguments.
while IFS='|' read -r name words environment arguments; do
  # shellcheck disable=SC2086 # environment and arguments are lists of words
  run "$name" $environment -- $arguments
  expect "$name" 1 '' 1
  grep -qF "$words" "$work/$name.err" || fail "$name: $(cat "$work/$name.err")"
done <<'TABLE'
stale-wayland|cannot connect to the Wayland display "wayland-stale"|WAYLAND_DISPLAY=wayland-stale
stale-wayland-dead-x|the X display ":8731" does not answer|WAYLAND_DISPLAY=wayland-stale DISPLAY=:8731
missing-plugin|Qt has no platform plugin "nosuch"|QT_QPA_PLATFORM=nosuch
missing-plugin-argument|Qt has no platform plugin "nosuch"|QT_QPA_PLATFORM=offscreen|-platform nosuch
TABLE

# An unknown option is named, with a display and without one; Qt's own
# options need the display they are for.
run unknown QT_QPA_PLATFORM=offscreen -- --frobnicate
expect unknown 1 '' 1
grep -q "Unknown option 'frobnicate'" "$work/unknown.err" || fail "unknown: $(cat "$work/unknown.err")"
run unknown-no-display -- --bogus
expect unknown-no-display 1 '' 1
grep -q "Unknown option 'bogus'" "$work/unknown-no-display.err" || fail "unknown-no-display: $(cat "$work/unknown-no-display.err")"
run qt-option-no-display -- -style fusion
expect qt-option-no-display 1 '' 1
grep -q 'DISPLAY and WAYLAND_DISPLAY are unset' "$work/qt-option-no-display.err" || fail "qt-option-no-display: $(cat "$work/qt-option-no-display.err")"

# Qt's own options are Qt's: the program keeps running with them (until
# timeout ends it with 124). "-reverse" is not read as "-r -e -v ...".
limit=3
run qt-options -- -platform offscreen -style fusion -reverse
[[ $status == 124 ]] || fail "qt-options: status $status: $(cat "$work/qt-options.err")"
[[ ! -s "$work/qt-options.out" ]] || fail "qt-options: printed $(cat "$work/qt-options.out")"

# The diagnostic level: a bad --log-level is a mistake on the command line,
# named without a display; a bad TESSARON_LOG_LEVEL is one line on standard
# error and the program runs on. At level 5 the start-up is reported on
# standard output ("Info! " line); the option overrides the environment.
limit=10
while IFS='|' read -r name words arguments; do
  # shellcheck disable=SC2086 # arguments are a list of words
  run "$name" -- $arguments
  expect "$name" 1 '' 1
  grep -qF "$words" "$work/$name.err" || fail "$name: $(cat "$work/$name.err")"
done <<'TABLE'
log-level-high|Invalid value '7' for --log-level: a level from 0 to 6 is needed.|--log-level 7
log-level-word|Invalid value 'error' for --log-level|--log-level=error
log-level-signed|Invalid value '+2' for --log-level|--log-level +2
log-level-missing|Missing value after '--log-level'|--log-level
TABLE
grep -q -- '--log-level <level>' "$work/help.out" || fail "help: --log-level is not listed"

limit=3
info="^Info! [0-9: APM]+"$'\t'"tessaron $version, Qt [0-9.]+, platform offscreen"$'\r'"\$"
while IFS='|' read -r name lines environment arguments; do
  # shellcheck disable=SC2086 # environment and arguments are lists of words
  run "$name" QT_QPA_PLATFORM=offscreen $environment -- $arguments
  before=$failures
  [[ $status == 124 ]] || fail "$name: status $status: $(cat "$work/$name.err")"
  if [[ $lines == 0 ]]; then
    [[ ! -s "$work/$name.out" ]] || fail "$name: printed $(cat "$work/$name.out")"
  else
    if [[ $(wc -l <"$work/$name.out") != "$lines" ]] || ! grep -Eq "$info" "$work/$name.out"; then
      fail "$name: stdout: $(cat -A "$work/$name.out")"
    fi
  fi
  (( failures > before )) || echo "ok: $name"
done <<'TABLE'
log-level-info|1||--log-level 5
log-level-all|1||-log-level 6
log-level-errors-only|0||--log-level 2
log-level-environment|1|TESSARON_LOG_LEVEL=5|
log-level-option-over-environment|0|TESSARON_LOG_LEVEL=5|--log-level 0
log-level-option-over-bad-environment|1|TESSARON_LOG_LEVEL=loud|--log-level 5
TABLE
grep -qxF 'tessaron: ignoring TESSARON_LOG_LEVEL="loud": not a level from 0 to 6' \
  "$work/log-level-option-over-bad-environment.err" ||
  fail "bad environment: $(cat "$work/log-level-option-over-bad-environment.err")"
[[ ! -s "$work/log-level-environment.err" ]] || fail "environment: $(cat "$work/log-level-environment.err")"

(( failures == 0 )) || exit 1
echo "all command-line checks passed"
