#!/usr/bin/env bash
# Fails when any C++ source of the project is not clang-format clean; with
# --fix, formats them in place instead (the build target "format" does that).
# The sources are those of every layer folder named in scripts/layers.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(--dry-run --Werror)
if [ "${1:-}" = --fix ]; then
  mode=(-i)
fi
folders=()
for folder in $(awk '$1 == "layer" { print $2 }' scripts/layers.txt); do
  [ -d "$folder" ] && folders+=("$folder")
done
find "${folders[@]}" \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format "${mode[@]}"
