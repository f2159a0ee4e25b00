#!/usr/bin/env bash
# The soak: the real tally_server with a few hundred churning lights and hostile peers of
# tally_light_sim beside them, for SOAK_SECONDS (60 by default; set it longer by hand). At the end
# it checks that the server is alive, that no question of a well-behaved light went unanswered,
# that the server's open descriptors are back to their starting count and that its resident
# memory stayed flat over the second half of the run, and prints the figures.
#
# The server listens on port 5123 of every address and advertises itself over mDNS, so the whole
# run happens in a private network namespace of its own, with a link that goes nowhere.
#
#   soak_test.sh <tally_server> <tally_light_sim>
set -euo pipefail

server="$1"
sim="$2"
seconds="${SOAK_SECONDS:-60}"
lights="${SOAK_LIGHTS:-120}"
hostile="${SOAK_HOSTILE:-20}"
# How much the resident size may grow over the second half, in percent of its size at the half.
growth_allowed="${SOAK_GROWTH_PERCENT:-10}"

# shellcheck source=tests/support/linux/private_network.sh
source "$(dirname "$0")/../support/linux/private_network.sh"
enter_private_network_namespace "$@"
add_private_link 198.18.0.1/24

work="$(mktemp -d "/tmp/tally_soak.$TALLY_PRIVATE_NAMESPACE.XXXXXX")"
server_pid=""
sim_pid=""
cleanup() {
  for pid in "$sim_pid" "$server_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

# The server's boxes and settings live in the run's own folder; the limit of connected lights
# is raised above the number of lights.
export HOME="$work" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/ordelle"
printf '[General]\nmax_connection=1000\n' >"$XDG_CONFIG_HOME/ordelle/tally_server.conf"
# Thousands of connections would write megabytes of progress lines.
export QT_LOGGING_RULES='*.debug=false'
# In a sanitizer build, freed memory waits in a quarantine before it is reused; a small one keeps
# the resident size close to what the server really holds.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16:detect_leaks=0"

"$server" >"$work/server.log" 2>&1 &
server_pid=$!

descriptors() { find "/proc/$server_pid/fd" -mindepth 1 -maxdepth 1 | wc -l; }
resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$server_pid/status"; }
listening() { ss -Hltn 'sport = :5123' | grep -q .; }

# The data host listens once the server's first reboot is over: two pauses of 2 s and the mDNS
# scan of 8 s.
for _ in $(seq 1 150); do
  listening && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.2
done
if ! listening; then
  echo "soak: the server did not start listening" >&2
  cat "$work/server.log" >&2
  exit 1
fi
start_descriptors="$(descriptors)"
start_resident="$(resident_kib)"

"$sim" --soak --host 127.0.0.1 --count "$lights" --hostile "$hostile" --duration "$seconds" --id SOAK \
  >"$work/sim.log" 2>&1 &
sim_pid=$!
started=$SECONDS
half_resident=""
while kill -0 "$sim_pid" 2>/dev/null; do
  elapsed=$((SECONDS - started))
  if [ -z "$half_resident" ] && [ "$elapsed" -ge $((seconds / 2)) ]; then
    half_resident="$(resident_kib)"
  fi
  # The last sample while the lights still ask their questions.
  if [ "$elapsed" -le "$seconds" ]; then
    end_resident="$(resident_kib)"
  fi
  sleep 1
done
sim_status=0
wait "$sim_pid" || sim_status=$?
sim_pid=""

# Every connection is gone from the lights' side; the server closes its ends as it sees them go.
for _ in $(seq 1 150); do
  [ "$(descriptors)" -le "$start_descriptors" ] && break
  sleep 0.2
done
end_descriptors="$(descriptors)"

failures=()
kill -0 "$server_pid" 2>/dev/null || failures+=("the server is not running")
[ "$sim_status" -eq 0 ] || failures+=("the lights lost answers or could not run (status $sim_status)")
[ "$end_descriptors" -le "$start_descriptors" ] ||
  failures+=("descriptors: $start_descriptors at the start, $end_descriptors at the end")
half_resident="${half_resident:-$start_resident}"
if [ "$((end_resident * 100))" -gt "$((half_resident * (100 + growth_allowed)))" ]; then
  failures+=("resident memory grew over the second half: $half_resident KiB -> $end_resident KiB")
fi

grep '^soak:' "$work/sim.log" || tail -n 20 "$work/sim.log"
echo "soak: ${seconds} s, ${lights} lights, ${hostile} hostile peers;" \
  "descriptors ${start_descriptors} -> ${end_descriptors};" \
  "resident KiB ${start_resident} at the start, ${half_resident} at the half, ${end_resident} at the end"
if [ "${#failures[@]}" -gt 0 ]; then
  printf 'soak failed: %s\n' "${failures[@]}" >&2
  tail -n 20 "$work/server.log" >&2
  exit 1
fi
