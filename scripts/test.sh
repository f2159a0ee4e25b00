#!/usr/bin/env bash
# Installs the packages, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# (warnings as errors) and runs every test through CTest; cross-builds the
# Windows units with mingw-w64 and runs their tests under Wine; builds the whole
# Windows program and its installer and runs the installed program under Wine;
# then builds the fuzz targets with clang and runs each on its corpus for 30
# seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install_packages.sh
# ccache keys objects by paths relative to the clone, so that every clean clone on this machine
# reuses what an earlier one compiled.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake --preset ci
cmake --build --preset ci
# The tests print the diagnostics they check themselves; Qt's own chatter is
# not wanted in the log.
export QT_LOGGING_RULES="${QT_LOGGING_RULES:-qt.*=false}"
ctest --preset ci
cmake --preset windows-cross
cmake --build --preset windows-cross
ctest --preset windows-cross
# Qt and QCoro for Windows come from a cache outside the clone: built once from
# Debian's sources (or Qt unpacked from the shared archive), then taken as they are.
time bash scripts/windows_deps.sh
time cmake --preset windows
time cmake --build --preset windows
time ctest --preset windows
bash scripts/fuzz.sh
