#!/usr/bin/env bash
# The operator's window end to end: the real tally_server under an Xvfb of its own, four
# simulated lights in a private network, clicks with xdotool. A click on a light's card must put
# the light on preview (the light receives "state preview"), a right click must put another live.
# The working view is written as a screenshot in Korean and in English to the artifacts folder.
#
#   window_e2e_test.sh TALLY_SERVER TALLY_LIGHT_SIM ARTIFACTS_DIR
set -euo pipefail

server_bin=$1
sim_bin=$2
artifacts=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"

work=$(mktemp -d "/tmp/window_e2e.$$.XXXXXX")
server_ns="tw14s$$"
lan_ns="tw14l$$"
pids=()

cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    ip netns del "$server_ns" 2>/dev/null || true
    ip netns del "$lan_ns" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -z "${screen_file:-}" ] || python3 "$here/screen.py" png "$screen_file" "$artifacts/failure.png" || true
    for log in "$work"/*.log; do
        echo "--- $log" >&2
        tail -n 40 "$log" >&2 || true
    done
    exit 1
}

# Waits up to $1 seconds for the command to succeed.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.25
    done
}

# A display of our own: Xvfb picks a free number and writes it to us; its screen is a file we
# can read.
mkdir -p "$work/fb"
Xvfb -displayfd 5 -screen 0 1280x1000x24 -nolisten tcp -fbdir "$work/fb" 5>"$work/display" \
    2>"$work/xvfb.log" &
pids+=($!)
wait_for 20 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
screen_file="$work/fb/Xvfb_screen0"

# The server and the lights in two namespaces joined by a veth pair: whatever the server
# advertises stays there.
ip netns add "$server_ns"
ip netns add "$lan_ns"
ip link add "s$$" netns "$server_ns" type veth peer name "l$$" netns "$lan_ns"
ip -n "$server_ns" addr add 198.18.14.1/24 dev "s$$"
ip -n "$lan_ns" addr add 198.18.14.2/24 dev "l$$"
for ns in "$server_ns" "$lan_ns"; do
    ip -n "$ns" link set lo up
done
ip -n "$server_ns" link set "s$$" up
ip -n "$lan_ns" link set "l$$" up

run_language() {
    local language=$1
    local home="$work/home_$language"
    mkdir -p "$home/config/ordelle" "$home/cache"
    printf '[General]\nlocale=%s\nmax_connection=8\n' "$language" \
        >"$home/config/ordelle/tally_server.conf"

    # No system bus: the server then answers mDNS with its own responder, inside its namespace,
    # instead of asking a daemon of the machine to advertise it.
    ip netns exec "$server_ns" env HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$work" DISPLAY="$DISPLAY" \
        DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no_bus" QT_QPA_PLATFORM=xcb \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        "$server_bin" >"$work/server_$language.log" 2>&1 &
    local server_pid=$!
    pids+=("$server_pid")
    wait_for 30 xdotool search --onlyvisible --class tally_server >/dev/null ||
        fail "no window ($language)"
    echo "window shown ($language)"
    local window
    window=$(xdotool search --onlyvisible --class tally_server | head -n1)
    xdotool windowmove "$window" 0 0 windowsize "$window" 1200 960

    # The lights come once the server serves: after its first reboot (two pauses of 2 s and
    # the mDNS scan of 8 s).
    wait_for 60 bash -c "ip netns exec '$server_ns' ss -Hltn 'sport = :5123' | grep -q ." ||
        fail "the server did not start listening ($language)"
    # Waits until the server's window shows n black cards, and sets cards to their centres.
    wait_for_cards() {
        local wanted=$1
        wait_for 40 bash -c "[ \$(python3 '$here/screen.py' cards '$screen_file' | wc -l) -eq $wanted ]" ||
            fail "expected $wanted black cards ($language)"
        mapfile -t cards < <(python3 "$here/screen.py" cards "$screen_file")
    }

    # Three lights; then a fourth peer that hand-shakes and never confirms: it stays connecting,
    # and its card comes last.
    ip netns exec "$lan_ns" "$sim_bin" --host 198.18.14.1 --id CAM --count 3 \
        >"$work/lights_$language.log" 2>&1 &
    local lights_pid=$!
    pids+=("$lights_pid")
    wait_for_cards 3
    ip netns exec "$lan_ns" bash -c 'exec 7<>/dev/tcp/198.18.14.1/5123
        printf "%s" "{\"id\":\"RAW\",\"type\":\"handshake\",\"body\":{\"device_id\":\"RAW\"}}" >&7
        sleep 600' >"$work/raw_$language.log" 2>&1 &
    local raw_pid=$!
    pids+=("$raw_pid")
    wait_for_cards 4
    echo "four cards shown ($language)"
    echo "resident memory with the window shown and 4 lights connected ($language):" \
        "$(grep VmRSS "/proc/$server_pid/status")"

    # A click puts one light on preview; that light hears "state preview".
    read -r x y <<<"${cards[0]}"
    xdotool mousemove --sync "$x" "$y" click 1
    wait_for 10 grep -q 'state preview' "$work/lights_$language.log" ||
        fail "no light received state preview after the click ($language)"
    wait_for_cards 3
    echo "a light went on preview after a click ($language)"

    # A right click on another card puts that light live.
    read -r x y <<<"${cards[0]}"
    xdotool mousemove --sync "$x" "$y" click 3
    wait_for 10 grep -q 'state live' "$work/lights_$language.log" ||
        fail "no light received state live after the right click ($language)"
    wait_for_cards 2
    echo "another light went live after a right click ($language)"
    xdotool mousemove 1190 950
    sleep 1
    python3 "$here/screen.py" png "$screen_file" "$artifacts/window_$language.png"

    for pid in "$lights_pid" "$raw_pid" "$server_pid"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

run_language ko
run_language en
grep -h 'state' "$work"/lights_*.log
echo "screenshots: $artifacts/window_ko.png $artifacts/window_en.png"
