#!/usr/bin/env bash
# Runs each fuzz target for a bounded time, starting from the committed seeds.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET] [TARGET...]
# New inputs go to BUILD_DIR/fuzz-corpus/TARGET (the seeds stay as they are);
# a crash, leak or timeout leaves its input in BUILD_DIR/fuzz-artifacts/ and
# makes the run fail once every target has had its turn.
set -uo pipefail

build=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(parse format calculator solutes method)
here=$(cd "$(dirname "$0")" && pwd)

failed=()
for t in "${targets[@]}"; do
  exe="$build/bin/${t}_fuzzer"
  [[ -x "$exe" ]] || { echo "fuzz: $exe is not built" >&2; exit 2; }
  corpus="$build/fuzz-corpus/$t"
  artifacts="$build/fuzz-artifacts"
  mkdir -p "$corpus" "$artifacts"
  log="$build/fuzz-$t.log"
  echo "fuzz: $t for ${seconds}s (log: $log)"
  "$exe" -max_total_time="$seconds" -timeout=10 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$t-" "$corpus" "$here/corpus/$t" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  echo "fuzz: $t: exit $status, ${runs:-?} runs, ${cov:-cov: ?}, corpus $(ls "$corpus" | wc -l) inputs"
  if [[ $status -ne 0 ]]; then
    failed+=("$t")
    grep -E -A12 'fuzz check failed|ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error' \
      "$log" | head -40
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz: FAILED: ${failed[*]}; inputs in $build/fuzz-artifacts/" >&2
  exit 1
fi
echo "fuzz: all targets ran clean"
