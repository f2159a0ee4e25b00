#!/usr/bin/env bash
# The Windows files that bring system calls to the Qt loop cannot be built by
# the cross build: Debian has no Qt for mingw. This compiles them for syntax
# and types only, with the Windows compiler and its system headers against
# the machine's own Qt and QCoro headers, so that they do not rot between
# builds on Windows. Nothing is linked or run.
#   check_qt_glue.sh <compiler> <source root> <file>...
set -uo pipefail
compiler=$1 root=$2
shift 2

qt=/usr/include/$(gcc -print-multiarch)/qt6
qcoro=/usr/include/qcoro6
for folder in "$qt/QtCore" "$qcoro/qcoro"; do
  if [ ! -d "$folder" ]; then
    echo "no headers at $folder (scripts/install_packages.sh installs Qt and QCoro)" >&2
    exit 1
  fi
done

status=0
for file in "$@"; do
  if "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Wshadow -Werror \
      -I"$root" -isystem "$qt" -isystem "$qt/QtCore" \
      -isystem "$qcoro" -isystem "$qcoro/QCoro" -isystem "$qcoro/qcoro" "$root/$file"; then
    echo "compiles: $file"
  else
    echo "does not compile: $file"
    status=1
  fi
done
exit "$status"
