#!/usr/bin/env bash
# The program's folder runs on a clean Windows only if every DLL that a file in
# it imports is either in the folder itself (where Windows looks first for the
# program and for the plug-ins it loads) or one of Windows' own. Lists each
# file's imports as objdump reads them and names every import that is neither.
#   check_imports.sh <objdump> <folder>
set -uo pipefail
objdump=$1 folder=$2

# Windows' own DLLs, present on every Windows 10 and 11: the API sets, the
# system's C run-time and the libraries of the Win32, network, security and
# graphics APIs that Qt and the program call.
windows_own='^(api-ms-win-.*|ext-ms-win-.*|kernel32|user32|gdi32|advapi32|shell32|shlwapi|ole32|oleaut32|comdlg32|comctl32|uxtheme|dwmapi|imm32|winmm|version|ws2_32|iphlpapi|dnsapi|winhttp|netapi32|userenv|crypt32|secur32|ncrypt|bcrypt|authz|mpr|wtsapi32|shcore|setupapi|d3d9|d3d11|d3d12|dxgi|dcomp|dwrite|d2d1|opengl32|msvcrt|ntdll|rpcrt4|winspool\.drv|cfgmgr32|powrprof)\.dll$'

[ -d "$folder" ] || { echo "no folder $folder" >&2; exit 1; }
mapfile -t binaries < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) | sort)
[ "${#binaries[@]}" -gt 0 ] || { echo "no program or DLL in $folder" >&2; exit 1; }

status=0
for binary in "${binaries[@]}"; do
  imports=$("$objdump" -p "$binary" | sed -n 's/^\s*DLL Name: //p')
  [ -n "$imports" ] || { echo "objdump read no imports of $binary" >&2; status=1; continue; }
  while read -r dll; do
    lower=${dll,,}
    if [[ $lower =~ $windows_own ]]; then
      continue
    fi
    if [ -n "$(find "$folder" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
      continue
    fi
    echo "${binary#"$folder"/} imports $dll, which is neither in the folder nor Windows' own"
    status=1
  done <<<"$imports"
  echo "checked ${binary#"$folder"/}: $(echo "$imports" | tr '\n' ' ')"
done
exit "$status"
