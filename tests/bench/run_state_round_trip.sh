#!/usr/bin/env bash
# Runs the state round-trip benchmark against a real tally_server: builds the
# bench preset, starts the server in a throw-away home (its boxes and settings
# stay out of the operator's) with max_connection raised for 1000 lights,
# measures, and stops the server.
#
#   bash tests/bench/run_state_round_trip.sh [extra options of state_round_trip_bench]
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake --preset bench >/dev/null
cmake --build --preset bench --target tally_server state_round_trip_bench

home=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$home"' EXIT
mkdir -p "$home/config/ordelle"
printf '[General]\nmax_connection=2000\n' >"$home/config/ordelle/tally_server.conf"

HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
  QT_LOGGING_RULES="tally.*.debug=false" ./build/bench/app/tally_server &
server=$!
# The data host listens once its reboot pause is over.
sleep 3

./build/bench/tests/bench/state_round_trip_bench --port 5123 --server-pid "$server" "$@"
