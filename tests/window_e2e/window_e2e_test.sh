#!/usr/bin/env bash
# The operator's window end to end: the real tally_server on an Xvfb of its own, simulated lights
# over TCP, clicks with xdotool. A click on a light's card must put that light on preview (the
# light receives "state" preview), a right click on another card must put that one live, a right
# click on the card of a light still connecting must change nothing, and keys typed while the
# window has the focus must leave the connection limit as it was. The working view, with four
# lights in four states (preview, live, inactive, connecting), is written as a screenshot in
# Korean (normal cards) and in English (compact cards) to the artifacts folder, then at 800x600
# and 1920x1080 with 4, 20 and 100 lights.
#
#   window_e2e_test.sh TALLY_SERVER TALLY_LIGHT_SIM ARTIFACTS_DIR
set -euo pipefail

server_bin=$1
sim_bin=$2
artifacts=$3
here=$(cd "$(dirname "$0")" && pwd)

# The server advertises itself over mDNS and listens on every address: in a network namespace of
# its own, with Xvfb inside it too (see the shortcut keys test).
# shellcheck source=tests/support/linux/private_network.sh
source "$here/../support/linux/private_network.sh"
# shellcheck source=tests/support/linux/e2e_steps.sh
source "$here/../support/linux/e2e_steps.sh"
enter_private_network_namespace "$@"
add_private_link 198.18.14.1/24

mkdir -p "$artifacts"
start_work "window_e2e.$TALLY_PRIVATE_NAMESPACE"

# What the screen showed when a step failed is worth more than its logs.
on_failure() {
  [ -z "${screen_file:-}" ] || python3 "$here/screen.py" png "$screen_file" "$artifacts/window_failure.png"
}

# A display of our own, whose screen is a file we can read; its white root leaves no black
# area around the window to be taken for a card.
mkdir -p "$work/fb"
start_xvfb "$work" -wr -screen 0 1920x1080x24 -fbdir "$work/fb" || fail "Xvfb did not start"
screen_file="$work/fb/Xvfb_screen0"

# The colours of a light's nickname area: the default preview and live colours, black otherwise.
preview_colour=FFEB3B
live_colour=4CAF50
black=000000

# count_cards <colour> <n>: the screen shows n cards of that colour.
count_cards() {
  [ "$(python3 "$here/screen.py" cards "$screen_file" "$1" | wc -l)" -eq "$2" ]
}

# first_card <colour>: "x y" of the first card of that colour.
first_card() {
  python3 "$here/screen.py" cards "$screen_file" "$1" | sed -n 1p
}

# lights_sent <state>: the ids of the lights that were sent that state.
lights_sent() {
  grep -h " state $1\$" "$work/lights.log" | cut -d' ' -f1 | sort -u
}

run_language() {
  local language=$1 card_size=$2
  local home="$work/home_$language"
  mkdir -p "$home/config/ordelle" "$home/cache"
  printf '[General]\nlocale=%s\nmax_connection=200\ncard_size=%s\n' "$language" "$card_size" \
    >"$home/config/ordelle/tally_server.conf"
  # Two mixers the status shows: a TSL one waiting for its first packet, an OBS that is not there.
  cat >>"$home/config/ordelle/tally_server.conf" <<'CONF'
[mixers]
1\id=tsl
1\kind=tsl5-udp
1\host=198.18.14.9
1\port=18900
2\id=obs
2\kind=obs
2\host=127.0.0.1
2\port=1
size=2
CONF

  local started
  started=$(date +%s%N)
  HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$server_bin" >"$work/server_$language.log" 2>&1 &
  local server=$!
  pids+=("$server")
  wait_for 30 xdo search --onlyvisible --class tally_server >/dev/null ||
    fail "no window ($language)"
  echo "window shown $((($(date +%s%N) - started) / 1000000)) ms after start ($language)"
  local window
  window=$(xdo search --onlyvisible --class tally_server | sed -n 1p)
  xdo windowmove "$window" 0 0 windowsize "$window" 1280 1000

  # The lights come once the server serves: after its first reboot (two pauses of 2 s and the
  # mDNS scan of 8 s).
  wait_for 60 bash -c "ss -Hltn 'sport = :5123' | grep -q ." ||
    fail "the server did not start listening ($language)"

  # Three lights that confirm their handshake, then one that never does but answers every ping:
  # the server keeps it connecting, and its card comes last.
  "$sim_bin" --host 127.0.0.1 --id CAM --count 3 >"$work/lights.log" 2>&1 &
  local lights=$!
  pids+=("$lights")
  wait_for 40 count_cards "$black" 3 || fail "three cards did not come ($language)"
  wait_for 20 bash -c "[ \$(grep -c ' nickname ' '$work/lights.log') -eq 3 ]" ||
    fail "the three lights were not answered ($language)"
  "$sim_bin" --host 127.0.0.1 --id RAW --no-confirm >"$work/unconfirmed.log" 2>&1 &
  local unconfirmed=$!
  pids+=("$unconfirmed")
  wait_for 40 count_cards "$black" 4 || fail "the unconfirmed light's card did not come ($language)"
  echo "resident memory of tally_server with the window shown and 4 lights connected" \
    "($language): $(grep VmRSS "/proc/$server/status" | tr -s ' \t' ' ')"

  # A click on the first card puts that light on preview: it hears "state preview", its card
  # takes the preview colour.
  local x y
  read -r x y <<<"$(first_card "$black")"
  xdo mousemove --sync "$x" "$y" click 1
  wait_for 20 bash -c "grep -q ' state preview\$' '$work/lights.log'" ||
    fail "no light received state preview after the click ($language)"
  wait_for 20 count_cards "$preview_colour" 1 || fail "no card on preview ($language)"
  echo "a click put $(lights_sent preview) on preview ($language)"

  # A right click on the next black card puts that light live.
  read -r x y <<<"$(first_card "$black")"
  xdo mousemove --sync "$x" "$y" click 3
  wait_for 20 bash -c "grep -q ' state live\$' '$work/lights.log'" ||
    fail "no light received state live after the right click ($language)"
  xdo mousemove --sync 1270 990
  wait_for 20 count_cards "$live_colour" 1 || fail "no card live ($language)"
  wait_for 20 count_cards "$black" 2 || fail "not two black cards left ($language)"
  wait_for 20 count_cards "$preview_colour" 1 || fail "the preview card changed ($language)"
  echo "a right click put $(lights_sent live) live ($language)"
  [ "$(lights_sent preview)" != "$(lights_sent live)" ] ||
    fail "the same light went on preview and live ($language)"
  if grep -q ' state ' "$work/unconfirmed.log"; then
    fail "the unconfirmed light was sent a state ($language)"
  fi

  # A right click on the card of the light still connecting changes nothing: the light on air
  # stays on air, no light hears a thing.
  local states_before last_card
  states_before=$(grep -c ' state ' "$work/lights.log")
  last_card=$(python3 "$here/screen.py" cards "$screen_file" "$black" | tail -n 1)
  read -r x y <<<"$last_card"
  xdo mousemove --sync "$x" "$y" click 3
  xdo mousemove --sync 1270 990
  sleep 1
  count_cards "$live_colour" 1 || fail "a right click on a connecting card took the live light off air ($language)"
  [ "$(grep -c ' state ' "$work/lights.log")" -eq "$states_before" ] ||
    fail "a right click on a connecting card sent a state ($language)"
  echo "a right click on the connecting card left $(lights_sent live) live ($language)"

  # Digits typed while the server's own window has the focus are not the connection limit's.
  local conf="$home/config/ordelle/tally_server.conf"
  xdo windowfocus --sync "$window"
  xdo key 7 Return 9 Up Return
  sleep 1
  grep -q '^max_connection=200$' "$conf" ||
    fail "keys typed in the window changed the connection limit: $(grep '^max_connection=' "$conf") ($language)"
  echo "keys typed in the focused window left the connection limit as it was ($language)"

  python3 "$here/screen.py" png "$screen_file" "$artifacts/window_$language.png"
  echo "screenshot: $artifacts/window_$language.png"

  # The window as an operator sizes it, with 4, 20 and 100 lights: screenshots to look at.
  local more=()
  for lights_now in 4 20 100; do
    if [ "$lights_now" -gt 4 ]; then
      "$sim_bin" --host 127.0.0.1 --id "M$lights_now" --count $((lights_now == 20 ? 16 : 80)) \
        >"$work/more_$lights_now.log" 2>&1 &
      more+=("$!")
      pids+=("$!")
      wait_for 60 bash -c "[ \$(cat '$work'/more_*.log | grep -c ' nickname ') -ge $((lights_now - 4)) ]" ||
        fail "the $lights_now lights did not all connect ($language)"
      sleep 1
    fi
    for size in 800x600 1920x1080; do
      xdo windowsize "$window" "${size%x*}" "${size#*x}"
      sleep 1
      python3 "$here/screen.py" png "$screen_file" "$artifacts/window_${language}_${size}_${lights_now}.png"
    done
  done
  xdo windowsize "$window" 1280 1000
  for pid in "${more[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done

  for pid in "$unconfirmed" "$lights" "$server"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

# The cards in their normal size in Korean, in the operator's compact size in English.
run_language ko normal
run_language en compact
