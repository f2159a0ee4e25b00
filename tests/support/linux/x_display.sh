# shellcheck shell=bash
# Sourced by the tests that need a real X server: a waiting helper and an Xvfb of the test's
# own, on a display number that Xvfb picks itself, so that tests running at the same time
# never share one.

# wait_for <seconds> <command...>: until the command succeeds; fails when the time is up.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# start_xvfb <work dir>: starts Xvfb, adds its PID to the caller's array pids (for its
# cleanup) and exports DISPLAY once the server is up. Its output goes to <work dir>/xvfb.out.
start_xvfb() {
  exec 3>"$1/display"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 800x600x24 >"$1/xvfb.out" 2>&1 &
  pids+=($!)
  exec 3>&-
  wait_for 20 grep -q . "$1/display" || return 1
  DISPLAY=":$(tr -d '[:space:]' <"$1/display")"
  export DISPLAY
}

# focus_window <title>: waits for the window of that title to be mapped (only a mapped window
# can take the focus; a named one may not be yet), gives it the focus and prints its id.
focus_window() {
  wait_for 20 xdotool search --onlyvisible --name "$1" >/dev/null || return 1
  local window
  window=$(xdotool search --onlyvisible --name "$1" | head -n 1)
  xdotool windowfocus --sync "$window"
  echo "$window"
}
