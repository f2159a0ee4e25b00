#!/usr/bin/env bash
# Fails when any C++ source of the project is not clang-format clean.
set -euo pipefail
cd "$(dirname "$0")/.."
find app ordelle platform tests tools \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 clang-format --dry-run --Werror
