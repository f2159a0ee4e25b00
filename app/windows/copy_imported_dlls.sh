#!/usr/bin/env bash
# Copies into the program's folder the DLLs of the libraries it was built with
# that a file in the folder imports, and those that these import in turn, as
# Windows' loader would look for them: by name, whatever its case. An import
# that none of the library folders holds is Windows' own or the C++ run-time;
# tests/windows/check_imports.sh fails when the folder still lacks one.
#   copy_imported_dlls.sh <objdump> <folder> <library folder>...
set -euo pipefail
objdump=$1 folder=$2
shift 2

declare -A library # a DLL's name in lower case -> its file
for library_folder in "$@"; do
  for file in "$library_folder"/*.dll; do
    [ -f "$file" ] || continue
    name=${file##*/}
    library[${name,,}]=${library[${name,,}]:-$file}
  done
done

mapfile -t waiting < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \))
while [ "${#waiting[@]}" -gt 0 ]; do
  binary=${waiting[0]}
  waiting=("${waiting[@]:1}")
  while read -r dll; do
    file=${library[${dll,,}]:-}
    if [ -n "$file" ] && [ ! -e "$folder/${file##*/}" ]; then
      cp "$file" "$folder/"
      waiting+=("$folder/${file##*/}")
    fi
  done < <("$objdump" -p "$binary" | sed -n 's/^\s*DLL Name: //p')
done
