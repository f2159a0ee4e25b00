#!/usr/bin/env bash
# Measures what page clients cost: builds the bench preset, seeds a throw-away home with 100
# lights each following one display of a TSL 5.0 mixer on UDP port 18902, starts the server
# there (its web host on 5124 with room for the page clients), the epoll echo server and 100
# simulated lights, then
#   1. the lights' round trip while the mixer changes every light ten times a second;
#   2. the same with 200 page clients on /ws, and their push latency (page_clients_bench.py).
# In a private network namespace: the server listens on fixed ports and advertises itself.
#
#   bash tests/bench/run_page_clients.sh [--clients N] [--samples N]
set -euo pipefail
# shellcheck source=tests/support/linux/private_network.sh
source "$(dirname "$0")/../support/linux/private_network.sh"
enter_private_network_namespace "$@"
cd "$(dirname "$0")/../.."

clients=200
samples=300
while [ $# -gt 0 ]; do
  case $1 in
    --clients) clients=$2 ;;
    --samples) samples=$2 ;;
    *) echo "run_page_clients.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done

cmake --preset bench >/dev/null
cmake --build --preset bench --target tally_server tally_light_sim mixer_latency_bench \
  round_trip_bench epoll_echo_server
add_private_link 198.18.0.1/24
bin=./build/bench

home=$(mktemp -d "/tmp/tally_page_clients.$TALLY_PRIVATE_NAMESPACE.XXXXXX")
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$home"
}
trap cleanup EXIT
mkdir -p "$home/config/ordelle"
cat >"$home/config/ordelle/tally_server.conf" <<CONF
[General]
max_connection=1000
web_max_clients=$((clients + 16))

[mixers]
1\\id=bench
1\\kind=tsl5-udp
1\\host=127.0.0.1
1\\port=18902
size=1
CONF
# The lights MIX1..MIX100 follow displays 0/1..0/100.
"$bin/tests/bench/mixer_latency_bench" --seed "$home/cache/ordelle/tally_server"

HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" QT_QPA_PLATFORM=offscreen \
  "$bin/app/tally_server" >"$home/server.out" 2>&1 &
server=$!
pids+=("$server")
"$bin/tests/bench/epoll_echo_server" >"$home/echo.out" &
echo_server=$!
pids+=("$echo_server")
for _ in $(seq 300); do
  ss -Htln "sport = :5124" | grep -q . && grep -q '^port ' "$home/echo.out" && break
  sleep 0.1
done
if ! ss -Htln "sport = :5124" | grep -q .; then
  echo "run_page_clients.sh: the server's web host did not listen" >&2
  cat "$home/server.out" >&2
  exit 1
fi
echo_port=$(sed -n 's/^port //p' "$home/echo.out")
"$bin/tools/tally_light_sim/tally_light_sim" --host 127.0.0.1 --id MIX --count 100 >/dev/null 2>&1 &
pids+=("$!")
sleep 3 # the lights' handshakes, at 100 a second

# measure <page clients>: the round trip of 100 other lights while the mixer drives MIX1..100 and
# the page clients listen; then the page clients' figures.
measure() {
  /usr/bin/python3 tests/bench/page_clients_bench.py --clients "$1" >"$home/pages.out" 2>&1 &
  local pages=$!
  pids+=("$pages")
  for _ in $(seq 600); do
    grep -q "connected" "$home/pages.out" && break
    kill -0 "$pages" 2>/dev/null || break
    sleep 0.1
  done
  grep -q "connected" "$home/pages.out" || { cat "$home/pages.out" >&2; return 1; }
  "$bin/tests/bench/round_trip_bench" --server-port 5123 --server-pid "$server" \
    --echo-port "$echo_port" --echo-pid "$echo_server" --counts 100 --samples "$samples"
  kill -TERM "$pages"
  wait "$pages" || true
  cat "$home/pages.out"
}

echo "== the lights' round trip, the mixer changing 100 lights ten times a second, no page client"
measure 0
echo
echo "== the same with $clients page clients on /ws"
measure "$clients"
