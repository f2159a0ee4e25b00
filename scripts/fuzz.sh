#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the fuzz preset) and runs each on its
# corpus for a while (FUZZ_SECONDS, 30 by default). Fails when a target does
# not build or finds a crash; what it found is kept under build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-30}"
cmake --preset fuzz
cmake --build --preset fuzz

artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"
for fuzzer in build/fuzz/tests/fuzz/*_fuzzer; do
  name="$(basename "$fuzzer" _fuzzer)"
  corpus="tests/fuzz/corpus/$name"
  [ -d "$corpus" ] || { echo "no corpus $corpus for $fuzzer" >&2; exit 1; }
  # New inputs go to a scratch folder, so the checked-in corpus stays as it is.
  scratch="$(mktemp -d)"
  echo "fuzzing $name for ${seconds}s"
  if ! "$fuzzer" "$scratch" "$corpus" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$artifacts/$name-" >"$artifacts/$name.log" 2>&1; then
    tail -n 40 "$artifacts/$name.log" >&2
    rm -rf "$scratch"
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "$artifacts/$name.log" || true
  rm -rf "$scratch"
done
