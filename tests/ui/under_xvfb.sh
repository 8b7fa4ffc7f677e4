#!/usr/bin/env bash
# under_xvfb.sh COMMAND [ARGS...]: runs a window test on the xcb platform of
# an Xvfb of its own, and ends that with it.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
work=$(mktemp -d)
xvfb_pid=''
cleanup() {
  local status=$?
  [[ -z $xvfb_pid ]] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; }
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
start_xvfb "$work"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
"$@"
