#!/usr/bin/env bash
# Runs dialog_screenshots on an Xvfb of its own and leaves the screenshots in ARTIFACTS_DIR.
#
#   dialog_screenshots.sh DIALOG_SCREENSHOTS ARTIFACTS_DIR
set -euo pipefail

program=$1
artifacts=$2
mkdir -p "$artifacts"
work=$(mktemp -d "/tmp/dialog_screenshots.$$.XXXXXX")
xvfb=""

cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to us.
Xvfb -displayfd 5 -screen 0 1000x860x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 80); do
    [ -s "$work/display" ] && break
    sleep 0.25
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/../support/linux/xcb_leaks.supp" \
    timeout 60 "$program" "$artifacts"
