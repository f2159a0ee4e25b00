# Sourced by the end-to-end scripts: they wait on conditions, never on fixed pauses alone; every
# request to the X server is bounded in time; and a failure shows the end of every log the script
# kept, since the logs say why.
#
# The script sets test_logs to the folder of its *.log files (start_work does) before it calls
# fail, and may define on_failure to keep more evidence (a screenshot) before the logs are shown.

# start_work <name>: a folder of the script's own in work (its logs, shown on a failure), and on
# exit every process in the array pids stopped, newest first, and the folder removed.
start_work() {
  work=$(mktemp -d "/tmp/$1.XXXXXX")
  test_logs=$work
  pids=()
  trap stop_work EXIT
}

stop_work() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}

# wait_for <seconds> <command...>: runs the command until it succeeds; fails after the seconds.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# xdo <xdotool arguments...>: xdotool on a connection of its own. On a loaded machine Xvfb now and
# then never answers the opening of a new connection, although the next one goes through: such an
# attempt is given up after 10 seconds and made again (nothing was sent on it), twice at most.
xdo() {
  local attempt status
  for attempt in 1 2 3; do
    timeout 10 xdotool "$@" && return 0
    status=$?
    ((status == 124)) || return "$status"
    echo "xdotool $1 got no answer in 10 s (attempt $attempt)" >&2
  done
  return "$status"
}

# press_until <keys> <pattern> <log> [presses]: a light takes commands once its handshake is
# confirmed, so the shortcut is pressed again, once a second, until the light's log shows the
# pattern (10 presses unless told).
press_until() {
  for _ in $(seq "${4:-10}"); do
    xdo key --clearmodifiers "$1"
    if wait_for 1 grep -q "$2" "$3"; then
      return 0
    fi
  done
  return 1
}

# fail <what went wrong>: ends the script with status 1.
fail() {
  echo "$(basename "$0"): $*" >&2
  if declare -F on_failure >/dev/null; then
    on_failure || true
  fi
  local log
  for log in "${test_logs:?}"/*.log; do
    [ -e "$log" ] || continue
    echo "--- $(basename "$log")" >&2
    tail -n 40 "$log" >&2 || true
  done
  exit 1
}

# start_xvfb <work dir> [Xvfb options...]: starts an Xvfb of the script's own, adds its PID to the
# caller's array pids (for its cleanup) and exports DISPLAY once the server answers a client. Its
# output goes to <work dir>/xvfb.log.
#
# The display number is claimed through Xvfb's lock file in /tmp, which every namespace shares: a
# number taken there makes the new Xvfb stop at once, and the next number is tried. -displayfd
# would pick a number that is free in this network namespace only, so tests in other namespaces
# got the same one, and the first of them to end removed the socket file the others were reached
# by.
#
# -noreset: by default an X server resets once its last client leaves, and the reset drops every
# client still opening its connection. The client that follows another (xterm after xdotool, the
# second window after the first) was then refused at random.
start_xvfb() {
  local work=$1 display status
  shift
  for display in $(seq $((100 + $$ % 800)) $((139 + $$ % 800))); do
    start_xvfb_on "$work" "$display" "$@" && return
    status=$?
    ((status == 2)) || return 1
  done
  return 1
}

# start_xvfb_on <work dir> <display number> [Xvfb options...]: as start_xvfb, on that display
# number alone (to bring back an X server the script ended); returns 2 when another X server
# holds the number.
start_xvfb_on() {
  local work=$1 display=$2 xvfb
  shift 2
  Xvfb ":$display" -nolisten tcp -noreset "$@" >>"$work/xvfb.log" 2>&1 &
  xvfb=$!
  if ! wait_for 20 xvfb_claimed_or_ended "$display" "$xvfb"; then
    kill "$xvfb" 2>/dev/null || true
    return 1
  fi
  if process_ended "$xvfb"; then
    wait "$xvfb" 2>/dev/null || true
    return 2
  fi
  pids+=("$xvfb")
  export DISPLAY=":$display"
  wait_for 20 timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1
}

# xvfb_claimed_or_ended <display> <pid>: the lock file of the display names the Xvfb, or it ended
# (it does at once when another one holds the lock).
xvfb_claimed_or_ended() {
  [ "$({ tr -d '[:space:]' <"/tmp/.X$1-lock"; } 2>/dev/null)" = "$2" ] || process_ended "$2"
}

# process_ended <pid>: the child is gone. An ended child stays a zombie until it is waited for,
# and kill -0 still finds a zombie.
process_ended() {
  [ ! -e "/proc/$1/stat" ] || [ "$(cut -d ' ' -f 3 "/proc/$1/stat" 2>/dev/null)" = Z ]
}

# focus_window <title>: waits for the window of that title to be mapped (only a mapped window
# can take the focus; a named one may not be yet), gives it the focus and prints its id.
focus_window() {
  wait_for 20 xdo search --onlyvisible --name "$1" >/dev/null || return 1
  local window
  window=$(xdo search --onlyvisible --name "$1" | head -n 1)
  xdo windowfocus --sync "$window"
  echo "$window"
}
