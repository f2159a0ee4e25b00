#!/usr/bin/env bash
# A second tally_server on the same data, where nobody sees a window: it must say on standard
# error why it cannot start and end with a non-zero status, not wait for ever in a message box
# that nobody can read. Once with the offscreen platform asked for, once on a system without any
# display, where the program picks the offscreen platform itself.
#
# The first copy listens on port 5123 and advertises itself over mDNS once it has a network, so
# both run in a private network namespace of their own (without a link: they never get one).
#
#   start_up_failure_e2e.sh <tally_server>
set -euo pipefail

server="$1"

# shellcheck source=tests/support/linux/private_network.sh
source "$(dirname "$0")/../support/linux/private_network.sh"
enter_private_network_namespace "$@"
ip link set lo up

work="$(mktemp -d "/tmp/tally_start_up_failure.$TALLY_PRIVATE_NAMESPACE.XXXXXX")"
first_pid=""
cleanup() {
  if [ -n "$first_pid" ] && kill -0 "$first_pid" 2>/dev/null; then
    kill "$first_pid" 2>/dev/null || true
    wait "$first_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "start_up_failure: $*" >&2
  exit 1
}

export HOME="$work" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"
export QT_LOGGING_RULES='*.debug=false'
unset DISPLAY WAYLAND_DISPLAY
boxes="$XDG_CACHE_HOME/ordelle/tally_server/boxes_quendle"

QT_QPA_PLATFORM=offscreen "$server" >"$work/first.log" 2>&1 &
first_pid=$!
# The first copy holds every box once the last one has its lock.
for _ in $(seq 1 150); do
  [ -e "$boxes/live_key_set_box.lock" ] && break
  kill -0 "$first_pid" 2>/dev/null || break
  sleep 0.2
done
[ -e "$boxes/live_key_set_box.lock" ] || { cat "$work/first.log" >&2; fail "the first copy did not open its boxes"; }

# The platform asked for, or none at all (no DISPLAY, no WAYLAND_DISPLAY).
for platform in offscreen ""; do
  what="QT_QPA_PLATFORM=${platform:-(unset)}"
  status=0
  if [ -n "$platform" ]; then
    QT_QPA_PLATFORM="$platform" timeout 60 "$server" >"$work/second.out" 2>"$work/second.err" || status=$?
  else
    env -u QT_QPA_PLATFORM timeout 60 "$server" >"$work/second.out" 2>"$work/second.err" || status=$?
  fi
  if [ "$status" -eq 124 ]; then
    fail "$what: the second copy was still waiting after 60 s"
  fi
  if [ "$status" -eq 0 ]; then
    cat "$work/second.err" >&2
    fail "$what: the second copy ended with status 0"
  fi
  grep -q "^tally_server cannot start: .*already open in another process" "$work/second.err" || {
    cat "$work/second.err" >&2
    fail "$what: standard error does not say why the second copy cannot start"
  }
  echo "start_up_failure: $what: status $status, $(grep '^tally_server cannot start' "$work/second.err")"
done

kill -0 "$first_pid" 2>/dev/null || fail "the first copy ended"
echo "start_up_failure: passed"
