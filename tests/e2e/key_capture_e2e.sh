#!/usr/bin/env bash
# Keys captured in a dialog give the same key ids as the system-wide hook, end to end: a real X
# server (an Xvfb of its own), the live key set dialog and the real X11 hook in
# one probe program, keys injected with xdotool into the dialog. Left and right modifiers go by
# their key codes in Xvfb's keymap, so that each side is pressed for real.
#
#   key_capture_e2e.sh <key_capture_probe>
set -euo pipefail
probe=$1

# shellcheck source=tests/support/linux/e2e_steps.sh
source "$(dirname "$0")/../support/linux/e2e_steps.sh"

start_work "key_capture_e2e.$$"

start_xvfb "$work" -screen 0 800x600x24 || fail "Xvfb did not start"

# Key codes of Xvfb's keymap: Ctrl, Shift, Alt and Super, left then right.
modifiers=(37 105 50 62 64 108 133 134)
# Keys that type a character with Shift, or that a dialog would take for itself (Tab moves the
# focus, Escape closes, Return confirms): the field must get them as keys.
others=(1 a F1 Tab Escape Return KP_1)

title="key-capture-e2e-$$"
LSAN_OPTIONS="suppressions=$(dirname "$0")/../support/linux/xcb_leaks.supp" QT_QPA_PLATFORM=xcb "$probe" "$title" >"$work/probe.txt" 2>"$work/probe.log" &
probe_pid=$!
pids+=("$probe_pid")
focus_window "$title" >/dev/null || fail "the dialog did not map its window"
# The field takes the focus once the dialog has been drawn.
sleep 0.5

# KP_1 may make xdotool switch Num Lock on first: both readers then see that key too.
for key in "${modifiers[@]}" "${others[@]}"; do
  xdo key "$key"
done
# Shift held while 2 is pressed: still the key 2, not the character it types.
xdo keydown 50 key 2 keyup 50
# The probe compares once both readers have this last key.
xdo key F12

status=0
wait "$probe_pid" || status=$?
cat "$work/probe.txt"
[[ $status -eq 0 ]] || fail "the probe ended with $status"

field=$(sed -n 's/^field://p' "$work/probe.txt")
# controlLeft, controlRight, shiftLeft, shiftRight, altLeft, altRight, metaLeft, metaRight,
# digit1, keyA, f1, tab, escape, enter, numpad1, digit2
for id in 0x200000100 0x200000101 0x200000102 0x200000103 0x200000104 0x200000105 \
  0x200000106 0x200000107 0x31 0x61 0x100000801 0x100000009 0x10000001b 0x10000000d \
  0x200000231 0x32; do
  [[ " $field " == *" $id "* ]] || fail "the dialog did not capture the key $id"
done
echo "the dialog captured the same key ids as the hook, each modifier with its side"
