#!/usr/bin/env bash
# Times tessaron-calc over an oven program of 100,000 temperatures, as a
# table and as csv: the best of RUNS wall-clock times of each.
# Usage: bench/cli.sh BIN_DIR [RUNS]
set -euo pipefail

bin=${1:?usage: bench/cli.sh BIN_DIR [RUNS]}
runs=${2:-3}
exe="$bin/tessaron-calc"
[[ -x "$exe" ]] || { echo "bench: $exe is not built" >&2; exit 2; }
program=(-l 30 --velocity 40 --keep flow -t 0:9999.9:0.1)

best() {
  local best="" t
  TIMEFORMAT=%R
  for ((i = 0; i < runs; i++)); do
    # The program warns that 9999.9 °C is beyond its viscosity model; only the
    # time is wanted here.
    t=$( { time "$exe" "${program[@]}" "$@" >/dev/null 2>&1; } 2>&1 )
    if [[ -z "$best" ]] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
  done
  echo "$best"
}

rows=$("$exe" "${program[@]}" --format csv 2>/dev/null | tail -n +2 | wc -l)
echo "tessaron-calc, $rows rows, best of $runs: table $(best) s, csv $(best --format csv) s"
