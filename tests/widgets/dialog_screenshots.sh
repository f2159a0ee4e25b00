#!/usr/bin/env bash
# Runs dialog_screenshots on an Xvfb of its own and leaves the screenshots in ARTIFACTS_DIR.
#
#   dialog_screenshots.sh DIALOG_SCREENSHOTS ARTIFACTS_DIR
set -euo pipefail

program=$1
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/support/linux/e2e_steps.sh
source "$here/../support/linux/e2e_steps.sh"

mkdir -p "$artifacts"
start_work "dialog_screenshots.$$"
start_xvfb "$work" -screen 0 1000x860x24 || fail "Xvfb did not start"

QT_QPA_PLATFORM=xcb \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/../support/linux/xcb_leaks.supp" \
    timeout 60 "$program" "$artifacts"
