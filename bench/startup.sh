#!/usr/bin/env bash
# Start-up of the program against a minimal Qt Widgets window of the same size
# and controls, measured from outside under a private Xvfb server: the time
# from starting the process until its window is mapped, and its peak memory
# (VmHWM) at that moment. The two programs take turns, RUNS starts each after
# one unmeasured start of each; the medians and their ratio are printed.
# Usage: bench/startup.sh BIN_DIR [RUNS]
#   BIN_DIR holds tessaron, tessaron-minimal and startup-probe.
set -euo pipefail

bin=${1:?usage: bench/startup.sh BIN_DIR [RUNS]}
runs=${2:-11}
for exe in tessaron tessaron-minimal startup-probe; do
  [[ -x "$bin/$exe" ]] || { echo "startup: $bin/$exe is not built" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "startup: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }

# A private X server on the first free display number.
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.05
done
[[ -s "$work/display" ]] || { echo "startup: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
# No platform chosen: both programs find the X server themselves, as on a
# desktop (the program probes it before Qt connects; that is measured too).
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# Qt wants a private runtime folder; without one it warns on every start.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

probe() { "$bin/startup-probe" "$bin/$1"; }

probe tessaron >/dev/null
probe tessaron-minimal >/dev/null
: >"$work/tessaron"
: >"$work/minimal"
for _ in $(seq "$runs"); do
  probe tessaron >>"$work/tessaron"
  probe tessaron-minimal >>"$work/minimal"
done

# median FILE COLUMN
median() { cut -d' ' -f"$2" "$1" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

t_app=$(median "$work/tessaron" 1)
m_app=$(median "$work/tessaron" 2)
t_min=$(median "$work/minimal" 1)
m_min=$(median "$work/minimal" 2)
echo
echo "Start-up, median of $runs starts each (mapped window; peak memory VmHWM):"
printf '  %-18s %9s %12s\n' "" "time ms" "peak kB"
printf '  %-18s %9.1f %12d\n' tessaron "$t_app" "$m_app"
printf '  %-18s %9.1f %12d\n' "minimal window" "$t_min" "$m_min"
awk -v ta="$t_app" -v tm="$t_min" -v ma="$m_app" -v mm="$m_min" \
  'BEGIN { printf "  %-18s %9.3f %12.3f   (targets: time at most 1.15, memory at most 1.10)\n", "ratio", ta / tm, ma / mm }'
