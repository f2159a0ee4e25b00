#!/usr/bin/env bash
# The system-wide keyboard hook outlives its X server: the hook alone in a probe program, on an
# Xvfb of the test's own. The Xvfb is ended: the probe lives on and says so in one line. A new
# Xvfb on the same display number: the hook connects again by itself, and a key injected with
# xdotool reaches it as before.
#
#   display_loss_e2e.sh <keyboard_hook_probe>
set -euo pipefail
probe=$1

# shellcheck source=tests/support/linux/e2e_steps.sh
source "$(dirname "$0")/../support/linux/e2e_steps.sh"

start_work "display_loss_e2e.$$"

start_xvfb "$work" -screen 0 800x600x24 || fail "Xvfb did not start"
display=${DISPLAY#:}
xvfb=${pids[-1]}

"$probe" >"$work/probe.txt" 2>"$work/probe.log" &
probe_pid=$!
pids+=("$probe_pid")
wait_for 20 grep -qx listening "$work/probe.txt" || fail "the hook did not start"

# F12 (virtual key 0x7b) is pressed until one more press of it has reached the hook: a key sent
# before the X server has taken the hook's selection is not reported to it.
f12_reaches_hook() {
  xdo key F12
  (($(grep -cx 'key 0x7b' "$work/probe.txt") > $1))
}
wait_for 20 f12_reaches_hook 0 || fail "F12 did not reach the hook"

kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
loss_said_or_probe_ended() {
  grep -q "lost its X display" "$work/probe.log" || process_ended "$probe_pid"
}
wait_for 20 loss_said_or_probe_ended || fail "the hook did not say that it lost its X display"
process_ended "$probe_pid" && fail "the probe ended with the X server"
[[ $(wc -l <"$work/probe.log") -eq 1 ]] || fail "the loss took more than one line"
cat "$work/probe.log"

start_xvfb_on "$work" "$display" -screen 0 800x600x24 ||
  fail "no new Xvfb on the display number :$display"
wait_for 20 grep -q "is back: shortcuts act again" "$work/probe.log" ||
  fail "the hook did not connect to the new X server"
pressed=$(grep -cx 'key 0x7b' "$work/probe.txt")
wait_for 20 f12_reaches_hook "$pressed" || fail "F12 did not reach the hook on the new X server"
process_ended "$probe_pid" && fail "the probe ended"
tail -n 1 "$work/probe.log"
echo "the hook lived through the loss of its X server and hears the keys of the new one"
