#!/usr/bin/env bash
# The tally pages in a headless chromium, against the real tally_server with simulated lights
# and a scripted TSL 5.0 mixer, in a private network namespace with a throw-away home: what
# web_pages_e2e.py checks. Its screenshots go to the artifacts folder.
#
#   web_pages_e2e.sh TALLY_SERVER TALLY_LIGHT_SIM SEED_FOLLOWED_INPUTS ARTIFACTS_DIR
set -euo pipefail

server_bin=$1
sim_bin=$2
seed=$3
artifacts=$4
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/support/linux/private_network.sh
source "$here/../support/linux/private_network.sh"
# shellcheck source=tests/support/linux/e2e_steps.sh
source "$here/../support/linux/e2e_steps.sh"
enter_private_network_namespace "$@"
add_private_link 198.18.16.1/24
start_work "web_pages_e2e.$TALLY_PRIVATE_NAMESPACE"

export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
mkdir -p "$XDG_CONFIG_HOME/ordelle" "$artifacts"
cat >"$XDG_CONFIG_HOME/ordelle/tally_server.conf" <<'CONF'
[General]
locale=en
max_connection=20

[mixers]
1\id=tsl5udp
1\kind=tsl5-udp
1\host=127.0.0.1
1\port=18902
size=1
CONF
"$seed" "$XDG_CACHE_HOME/ordelle/tally_server" CAM1 tsl5udp 0/1 ||
  fail "the followed input could not be seeded"

# The driver starts and stops the server and the lights itself: it stops the server on purpose.
/usr/bin/python3 "$here/web_pages_e2e.py" --server "$server_bin" --sim "$sim_bin" --work "$work" \
  --artifacts "$artifacts" || fail "the pages did not pass"
