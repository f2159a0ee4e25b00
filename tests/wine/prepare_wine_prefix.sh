#!/usr/bin/env bash
# Makes the Wine prefix of a build folder, once: Wine's first start fills it
# (about half a minute), later runs find it ready. It records the Windows
# version that Wine reports to each probe program, from a .reg file, and
# starts the prefix's Wine server and Wine's own background processes to stay
# for the tests (the fixture's cleanup stops them), so that no test waits for
# them to start and end.
#   prepare_wine_prefix.sh <wine64> <wineserver> <prefix> <versions.reg>
set -uo pipefail
wine=$1 server=$2 prefix=$3 versions=$4
ready=$prefix/.tally_ready

for program in "$wine" "$server"; do
  if [ ! -x "$program" ]; then
    echo "Wine is not installed at $program (scripts/install_packages.sh installs wine64)" >&2
    exit 1
  fi
done
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
unset DISPLAY WAYLAND_DISPLAY

# A server started here outlives this script: it must not hold the test's
# output open, or CTest waits for it.
bounded() {
  local limit=$1 what=$2
  shift 2
  timeout --kill-after=5 "$limit" "$@" </dev/null >/dev/null 2>&1
  local status=$?
  if [ "$status" -ne 0 ]; then
    echo "Wine could not $what within $limit s (exit $status, prefix $prefix)" >&2
    exit 1
  fi
}

# A server left by an interrupted run of the tests.
timeout 30 "$server" -k >/dev/null 2>&1

if [ ! -f "$ready" ] || [ "$versions" -nt "$ready" ]; then
  if [ ! -f "$ready" ]; then
    rm -rf "$prefix"
    bounded 240 "create its prefix" "$wine" wineboot --init
  fi
  bounded 60 "import $versions" "$wine" regedit /S "$versions"
  # The registry reaches the disk when the server ends.
  bounded 60 "end its server" "$server" -w
  touch "$ready"
fi
bounded 30 "start its server" "$server" --persistent
bounded 60 "start its background processes" "$wine" cmd.exe /c exit
