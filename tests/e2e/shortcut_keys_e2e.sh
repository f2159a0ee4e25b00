#!/usr/bin/env bash
# Shortcuts from the keyboard of the whole system, end to end: a real X server
# (an Xvfb of its own), another X client that has the focus
# (xterm, whose keys are kept in a file), the real tally_server with shortcuts stored by an earlier run, and
# a simulated light over TCP. Keys are injected with xdotool; the light must
# receive the "state" messages that its preview shortcut and the live key set
# stand for, while the other client keeps the focus and still gets every key.
#
#   shortcut_keys_e2e.sh <tally_server> <tally_light_sim> <seed_shortcuts>
set -euo pipefail
server=$1
sim=$2
seed=$3

# The server listens on its fixed port of every address and advertises itself
# over mDNS: in a network namespace of its own, with a link that goes nowhere
# (it serves only on a network), so that nothing else on the machine is in its
# way and nothing leaves it. Xvfb is started inside it too; its display number
# is claimed in /tmp, which every namespace shares (see start_xvfb).
# shellcheck source=tests/support/linux/private_network.sh
source "$(dirname "$0")/../support/linux/private_network.sh"
# shellcheck source=tests/support/linux/e2e_steps.sh
source "$(dirname "$0")/../support/linux/e2e_steps.sh"
enter_private_network_namespace "$@"
add_private_link 198.18.0.1/24

start_work "shortcut_e2e.$TALLY_PRIVATE_NAMESPACE"

start_xvfb "$work" -screen 0 800x600x24 || fail "Xvfb did not start"

title="shortcut-e2e-focus-$$"
# What the focused client reads from its keyboard goes to a file, a line at a time.
xterm -fn fixed -title "$title" -e sh -c 'cat >"$1"' sh "$work/typed" >"$work/xterm.log" 2>&1 &
pids+=($!)
focused=$(focus_window "$title") || fail "xterm did not map its window"

# Stored by an earlier run: CAM1 goes to preview with left Ctrl+1, the cut is left Ctrl+0.
ctrl_left=$((0x200000100))
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
"$seed" "$XDG_CACHE_HOME/ordelle/tally_server" \
  "{\"CAM1\":{\"previews\":[[$ctrl_left,49]],\"live\":[$ctrl_left,48]}}" "$ctrl_left,48"

# The hook says so in a debug line when it cannot work: that line is let through.
QT_LOGGING_RULES="tally.keyboardHook.debug=true" "$server" >"$work/server.log" 2>&1 &
pids+=($!)
listening() { ss -Htln 'sport = :5123' | grep -q .; }
# The data host listens once the server's first reboot is over: two pauses of
# 2 s and the mDNS scan of 8 s.
wait_for 60 listening || fail "tally_server did not listen"
if grep -q "shortcuts act only" "$work/server.log"; then
  fail "tally_server found no system-wide keyboard hook"
fi

"$sim" --host 127.0.0.1 --id CAM1 --duration 90 >"$work/sim.log" 2>&1 &
pids+=($!)
wait_for 30 grep -q "^CAM1 nickname" "$work/sim.log" || fail "the light did not hand-shake"

press_until ctrl+1 "^CAM1 state .*preview" "$work/sim.log" 20 || fail "the preview shortcut did not reach the light"

# The live key set is left Ctrl+0: the right Ctrl with 0 must not cut. The
# right Ctrl goes by its key code in Xvfb's keymap (105): named by its key
# symbol, xdotool would press the left Ctrl with it.
xdo keydown 105 key 0 keyup 105
sleep 1.5
if grep -q "^CAM1 state .*live" "$work/sim.log"; then
  fail "right Ctrl+0 cut, though the live key set holds left Ctrl"
fi
press_until ctrl+0 "^CAM1 state .*live" "$work/sim.log" 20 || fail "the live key set did not reach the light"

# Nothing was held back from the focused client: it still reads what is typed.
xdo type --delay 20 focus-kept
xdo key Return
wait_for 10 grep -q "focus-kept" "$work/typed" || fail "the focused client did not get its keys"
[[ "$(xdo getwindowfocus)" == "$focused" ]] || fail "the other client lost the focus"
echo "preview and cut reached the light while another client had the focus and its keys"
