#!/usr/bin/env bash
# Fails unless the DLL's export table names exactly the given functions, in
# the order of the table (objdump sorts it by name).
#   check_exports.sh <objdump> <library.dll> <function>...
set -euo pipefail
objdump=$1 library=$2
shift 2

exports=$("$objdump" -p "$library" |
  sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^\s*\[ *[0-9]*\] //p')
expected=$(printf '%s\n' "$@")
echo "exports of $(basename "$library"):"
echo "$exports"
if [ "$exports" != "$expected" ]; then
  echo "expected exactly:"
  echo "$expected"
  exit 1
fi
