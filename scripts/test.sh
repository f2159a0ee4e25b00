#!/usr/bin/env bash
# Installs the packages, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# (warnings as errors) and runs every test through CTest; cross-builds the
# Windows units with mingw-w64 and runs their tests under Wine; then builds the
# fuzz targets with clang and runs each on its corpus for 30 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install_packages.sh
cmake --preset ci
cmake --build --preset ci
# The tests print the diagnostics they check themselves; Qt's own chatter is
# not wanted in the log.
export QT_LOGGING_RULES="${QT_LOGGING_RULES:-qt.*=false}"
ctest --preset ci
cmake --preset windows-cross
cmake --build --preset windows-cross
ctest --preset windows-cross
bash scripts/fuzz.sh
