# Sourced by the tests that need a real X server: start_xvfb WORK_DIR starts
# Xvfb on a free display (no display of the caller is used), exports DISPLAY
# and sets xvfb_pid; the caller ends it. SCREEN (WxHxDEPTH) sets its size.
start_xvfb() {
  local work=$1
  # -noreset: an X server resets when its last client leaves, and a client
  # that connects during the reset is refused (the readiness probe below is
  # such a last client).
  Xvfb -displayfd 3 -screen 0 "${SCREEN:-1280x800x24}" -nolisten tcp -noreset 3>"$work/display" \
    </dev/null >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
  done
  [[ -s "$work/display" ]] || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; return 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  for _ in $(seq 50); do
    xprop -root >/dev/null 2>&1 && break
    sleep 0.1
  done
}
