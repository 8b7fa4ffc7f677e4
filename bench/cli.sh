#!/usr/bin/env bash
# Times tessaron-calc over an oven program of 100,000 temperatures, as a
# table and as csv, and tessaron-calc predict on 1,000 compounds: the best of
# RUNS wall-clock times of each.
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

# tessaron-calc predict: 1,000 compounds (T_char from 40 to 320 °C, as in
# bench/retention_bench.cpp) over a 40-minute program at a constant flow.
solutes=$(mktemp)
trap 'rm -f "$solutes"' EXIT
awk 'BEGIN { print "Name,Tchar,thetachar,dCp"
             for (i = 0; i < 1000; i++) { c = 40 + 280 * i / 1000
                                          printf "c%d,%.6f,%.6f,%.6f\n", i, c, 22 + 0.05 * c, 50 + 0.3 * c } }' >"$solutes"
program=(predict -l 30 -d 0.25 --film 0.25 --flow 1.2 --oven 40:1,10:300:13 --solutes "$solutes")
compounds=$("$exe" "${program[@]}" --format csv | tail -n +2 | wc -l)
echo "tessaron-calc predict, $compounds compounds over 40 min, best of $runs: table $(best) s, json $(best --format json) s"
