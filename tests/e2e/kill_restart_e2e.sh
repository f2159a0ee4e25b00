#!/usr/bin/env bash
# The real tally_server killed with SIGKILL at random moments while lights rename themselves over
# TCP, and started again on the same files: no acknowledged change older than the registry's
# write interval may be lost, nothing acknowledged on a normal end, and the thousand made-up ids
# of a hostile peer before them keep no light out and are not stored (kill_restart_lights.py).
#
# The server listens on every address and advertises itself over mDNS, so it runs in a private
# network namespace, with its boxes and settings in a folder of the run's own.
#
#   kill_restart_e2e.sh <tally_server>
set -euo pipefail

server_bin=$1
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/support/linux/private_network.sh
source "$here/../support/linux/private_network.sh"
# shellcheck source=tests/support/linux/e2e_steps.sh
source "$here/../support/linux/e2e_steps.sh"
enter_private_network_namespace "$@"
add_private_link 198.18.15.1/24
start_work "kill_restart.$TALLY_PRIVATE_NAMESPACE"

export HOME="$work" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/ordelle"
# Room for the lights while the made-up ids' connections are still being closed.
printf '[General]\nmax_connection=100\n' >"$XDG_CONFIG_HOME/ordelle/tally_server.conf"
export QT_LOGGING_RULES='*.debug=false'
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

python3 "$here/kill_restart_lights.py" "$server_bin" "$work" ||
  fail "a light was refused, or the server lost an acknowledged change"
