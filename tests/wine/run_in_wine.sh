#!/usr/bin/env bash
# Runs one Windows program under Wine in the build folder's own prefix, with a
# time limit, so that a Wine that cannot start fails the test instead of
# hanging it. No display is needed.
#   run_in_wine.sh <wine64> <prefix> <seconds> <program.exe> [arguments...]
set -uo pipefail
wine=$1 prefix=$2 limit=$3
shift 3

if [ ! -x "$wine" ]; then
  echo "Wine is not installed at $wine (scripts/install_packages.sh installs wine64)" >&2
  exit 1
fi
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
unset DISPLAY WAYLAND_DISPLAY

# The program's output goes through a file: a background process that Wine
# starts must not hold the test's output open after the program has ended.
output=$(mktemp "${TMPDIR:-/tmp}/tally_wine_output.$$.XXXXXX")
trap 'rm -f "$output"' EXIT
timeout --kill-after=5 "$limit" "$wine" "$@" </dev/null >"$output" 2>&1
status=$?
cat "$output"
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  echo "Wine did not finish $(basename "$1") within $limit s (prefix $prefix): stopped" >&2
fi
exit "$status"
