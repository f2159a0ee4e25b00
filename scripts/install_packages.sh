#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Safe to run again:
# apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config python3
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qcoro-qt6-dev nlohmann-json3-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format clang-tidy libclang-rt-14-dev
  iproute2 avahi-daemon dbus libavahi-client-dev libavahi-core-dev
  xvfb xdotool xterm libx11-dev libxi-dev fonts-noto-cjk fonts-noto-color-emoji
  openssl gnome-keyring
  qt6-websockets-dev qtkeychain-qt6-dev libqrencode-dev python3-websockets chromium
  g++-mingw-w64-x86-64 wine64 libz-mingw-w64-dev nsis curl xz-utils
)

if dpkg-query -W -f='${Status}\n' "${packages[@]}" 2>/dev/null | grep -qv 'install ok installed' ||
  [ "$(dpkg-query -W -f='${Status}\n' "${packages[@]}" 2>/dev/null | wc -l)" -ne "${#packages[@]}" ]; then
  export DEBIAN_FRONTEND=noninteractive
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${packages[@]}"
fi
