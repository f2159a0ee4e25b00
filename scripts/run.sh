#!/usr/bin/env bash
# Installs the packages, builds the server optimised and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install_packages.sh
cmake --preset release
cmake --build --preset release --target tally_server
exec ./build/release/app/tally_server
