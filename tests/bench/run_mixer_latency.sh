#!/usr/bin/env bash
# Measures the time from a vision mixer's change to the "state" bytes at the lights that follow
# it: builds the bench preset, seeds a throw-away home with 100 lights each following one display
# of a TSL 5.0 mixer on UDP port 18902, starts the server there, and runs mixer_latency_bench.
# In a private network namespace: the server listens on a fixed port and advertises itself.
#
#   bash tests/bench/run_mixer_latency.sh
set -euo pipefail
# shellcheck source=tests/support/linux/private_network.sh
source "$(dirname "$0")/../support/linux/private_network.sh"
enter_private_network_namespace "$@"
cd "$(dirname "$0")/../.."

cmake --preset bench >/dev/null
cmake --build --preset bench --target tally_server mixer_latency_bench
add_private_link 198.18.0.1/24

home=$(mktemp -d "/tmp/tally_mixer_latency.$TALLY_PRIVATE_NAMESPACE.XXXXXX")
server=
cleanup() {
  [ -z "$server" ] || { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }
  rm -rf "$home"
}
trap cleanup EXIT
mkdir -p "$home/config/ordelle"
cat >"$home/config/ordelle/tally_server.conf" <<'CONF'
[General]
max_connection=200

[mixers]
1\id=bench
1\kind=tsl5-udp
1\host=127.0.0.1
1\port=18902
size=1
CONF
./build/bench/tests/bench/mixer_latency_bench --seed "$home/cache/ordelle/tally_server"

HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" QT_QPA_PLATFORM=offscreen \
  ./build/bench/app/tally_server >"$home/server.out" 2>&1 &
server=$!
for _ in $(seq 300); do
  ss -Htln "sport = :5123" | grep -q . && break
  sleep 0.1
done
./build/bench/tests/bench/mixer_latency_bench --server-port 5123 --mixer-port 18902
