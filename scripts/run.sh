#!/usr/bin/env bash
# Starts the program on the user's display: scripts/run.sh PATH-TO-PROGRAM
# The window needs an X11 or Wayland display; without one, say so and stop.
set -euo pipefail

program=${1:?usage: scripts/run.sh PATH-TO-PROGRAM}
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run: no display (DISPLAY and WAYLAND_DISPLAY are unset): start it from a desktop session or over ssh -X, or without a screen under xvfb-run -a $program" >&2
  exit 1
fi
exec "$program"
