#!/usr/bin/env bash
# Measures the round trip of a "state" message against a real tally_server and a minimal epoll
# echo server, with 1, 100 and 1000 lights: builds the bench preset, starts the server in a
# throw-away home (its boxes and settings stay out of the operator's) with max_connection raised
# to its highest, 1000, starts the echo server, measures, and stops both. Both run in a private
# network namespace: the server listens on a fixed port and advertises itself over mDNS.
#
#   bash tests/bench/run_round_trip.sh [options of round_trip_bench, see --help]
#
# The server runs with its shipped diagnostics. BENCH_SERVER_LOGGING_RULES, when set, is given
# to it as QT_LOGGING_RULES: "tally.*.debug=false" for a silent control run, "tally.*.debug=true"
# to see what the debug lines cost.
set -euo pipefail
# shellcheck source=tests/support/linux/private_network.sh
source "$(dirname "$0")/../support/linux/private_network.sh"
enter_private_network_namespace "$@"
cd "$(dirname "$0")/../.."

cmake --preset bench >/dev/null
cmake --build --preset bench --target tally_server round_trip_bench epoll_echo_server

add_private_link 198.18.0.1/24

port=5123
if ss -Htln "sport = :$port" | grep -q .; then
  echo "run_round_trip.sh: port $port is in use; stop what listens there first" >&2
  exit 1
fi

home=$(mktemp -d "/tmp/tally_round_trip.$TALLY_PRIVATE_NAMESPACE.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$home"
}
trap cleanup EXIT
mkdir -p "$home/config/ordelle"
printf '[General]\nmax_connection=1000\n' >"$home/config/ordelle/tally_server.conf"

server_env=(HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache")
if [[ -n "${BENCH_SERVER_LOGGING_RULES+set}" ]]; then
  server_env+=(QT_LOGGING_RULES="$BENCH_SERVER_LOGGING_RULES")
fi
env -u QT_LOGGING_RULES "${server_env[@]}" ./build/bench/app/tally_server >"$home/server.out" 2>&1 &
server=$!
pids+=("$server")
./build/bench/tests/bench/epoll_echo_server >"$home/echo.out" &
echo_server=$!
pids+=("$echo_server")

# The data host listens once the server's first reboot is over: two pauses of 2 s and the mDNS
# scan of 8 s.
for _ in $(seq 300); do
  if ss -Htln "sport = :$port" | grep -q . && grep -q '^port ' "$home/echo.out"; then
    break
  fi
  sleep 0.1
done
echo_port=$(sed -n 's/^port //p' "$home/echo.out")
if [[ -z "$echo_port" ]] || ! ss -Htln "sport = :$port" | grep -q .; then
  echo "run_round_trip.sh: the servers did not start listening" >&2
  cat "$home/server.out" >&2
  exit 1
fi

./build/bench/tests/bench/round_trip_bench --server-port "$port" --server-pid "$server" \
  --echo-port "$echo_port" --echo-pid "$echo_server" "$@"
echo
echo "diagnostics written by the server: $(wc -c <"$home/server.out") bytes," \
  "QT_LOGGING_RULES ${BENCH_SERVER_LOGGING_RULES-unset}"
