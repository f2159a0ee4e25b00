#!/usr/bin/env bash
# Provides what the Windows program links besides the system: Qt (qtbase),
# QCoro, QtKeychain and libqrencode cross-built for 64-bit Windows with
# mingw-w64 from Debian's source packages, and nlohmann_json's headers. Each
# lands in a cache outside the clone, in a folder named after its version and a
# digest of its build flags; a folder that is there is taken as it is, so a
# second run does nothing.
#   windows_deps.sh            make sure everything is in the cache
#   windows_deps.sh prefixes   print the prefixes, as a CMake list, without building
# TALLY_CACHE_DIR moves the cache (default /var/cache/tally_server).
#
# Qt takes about 50 minutes to build on two cores. Where a machine has the
# archive of qtbase that was built from the same source with the same flags
# (../shared/qt-windows/ beside the clone, or TALLY_QT_ARCHIVE_DIR), it is
# unpacked instead, once its checksum and its recorded flags match these.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${TALLY_CACHE_DIR:-/var/cache/tally_server}
host_cmake=/usr/lib/$(gcc -print-multiarch)/cmake
toolchain=$root/cmake/mingw-w64-posix.cmake

qt_source=qt6-base=6.4.2+dfsg-10
qt_flags=(
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_SHARED_LIBS=ON
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_openssl=OFF -DFEATURE_schannel=ON
  -DFEATURE_tabletevent=OFF
)
qt_archive=qtbase-6.4.2-mingw64.tar.xz
qt_archive_sha256=309f756ea921ba4fa3d37e6e09d8061452f7ef0127d4c9ac8892de8228c15813

# Bookworm's own QCoro source (0.8.0) is not served by the mirrors these
# machines reach; trixie's is, and builds against Qt 6.4.
qcoro_source=qcoro=0.12.0-1+deb13u1
qcoro_flags=(
  -DUSE_QT_VERSION=6 -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF
  -DQCORO_BUILD_EXAMPLES=OFF -DQCORO_WITH_QTNETWORK=ON -DQCORO_WITH_QTDBUS=OFF
  -DQCORO_WITH_QTWEBSOCKETS=OFF -DQCORO_WITH_QTQUICK=OFF -DQCORO_WITH_QML=OFF
  -DQCORO_WITH_QTTEST=OFF
)

# Bookworm's QtKeychain source (0.13.2) is not served by the mirrors these
# machines reach either; trixie's is, builds against Qt 6.4 and keeps the
# password jobs of 0.13 that the Linux build links. On Windows it keeps the
# secrets in the Credential Store.
keychain_source=qtkeychain=0.15.0-1
keychain_flags=(
  -DBUILD_WITH_QT6=ON -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF
  -DBUILD_TEST_APPLICATION=OFF -DBUILD_TRANSLATIONS=OFF -DUSE_CREDENTIAL_STORE=ON
)
# Its Windows build passes MSVC's /utf-8, which GCC takes for a file to link;
# GCC reads UTF-8 sources without it.
keychain_fix=(qtkeychain/CMakeLists.txt 'add_definitions( /utf-8 -DUNICODE )' 'add_definitions( -DUNICODE )')

# The library alone: no command-line tool, so no libpng either.
qrencode_source=qrencode=4.1.1-1
qrencode_flags=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DWITH_TOOLS=OFF -DWITH_TESTS=OFF
  -DWITHOUT_PNG=ON -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON -DCMAKE_DISABLE_FIND_PACKAGE_Iconv=ON
)

fail() {
  echo "windows_deps: $*" >&2
  exit 1
}

# The toolchain's settings without its comments: a reworded comment is no new build.
toolchain_settings() { grep -v '^#' "$1"; }

digest() { printf '%s\n' "$@" | sha256sum | cut -c1-12; }

qt_key=qtbase-6.4.2-mingw64-$(digest "$qt_source" "${qt_flags[@]}" "$(toolchain_settings "$toolchain")")
qt_prefix=$cache/$qt_key/qt6-mingw
qcoro_key=qcoro-0.12.0-mingw64-$(digest "$qt_key" "$qcoro_source" "${qcoro_flags[@]}")
qcoro_prefix=$cache/$qcoro_key
keychain_key=qtkeychain-0.15.0-mingw64-$(digest "$qt_key" "$keychain_source" "${keychain_flags[@]}" "${keychain_fix[@]}")
keychain_prefix=$cache/$keychain_key
qrencode_key=qrencode-4.1.1-mingw64-$(digest "$qrencode_source" "${qrencode_flags[@]}" "$(toolchain_settings "$toolchain")")
qrencode_prefix=$cache/$qrencode_key
json_version=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev 2>/dev/null || true)
json_prefix=$cache/nlohmann_json-$json_version

if [ "${1:-}" = prefixes ]; then
  echo "$qt_prefix;$qcoro_prefix;$keychain_prefix;$qrencode_prefix;$json_prefix"
  exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9

# Source packages come from Debian's archive through a sources file of this
# project's own, in a state folder of the cache, so the machine's apt setup is
# left alone. apt checks the index's signature; the tarball is checked against
# the SHA-256 that the signed index gives for it.
apt_state=$cache/apt
apt_options=(
  -o "Dir::Etc::SourceList=$root/scripts/windows/debian_sources.sources"
  -o Dir::Etc::SourceParts=/nonexistent -o "Dir::State::Lists=$apt_state/lists"
  -o "Dir::Cache=$apt_state/cache" -o Debug::NoLocking=1
)
fetch_orig_source() { # <package=version> <folder>: the upstream tarball, checked
  local package=$1 folder=$2 uri file size sum
  mkdir -p "$apt_state/lists/partial" "$apt_state/cache/archives/partial" "$folder"
  apt-get "${apt_options[@]}" -q update >/dev/null ||
    fail "apt-get update of the source index failed (scripts/windows/debian_sources.sources)"
  read -r uri file size sum < <(apt-get "${apt_options[@]}" source --print-uris "$package" 2>/dev/null |
    grep -E "^'.*\.orig\.tar\.[a-z0-9]+'" || true)
  [ -n "${uri:-}" ] || fail "Debian has no source package $package in the index"
  curl -fsSL --retry 3 -o "$folder/$file" "${uri//\'/}" ||
    fail "the source $file of $package could not be fetched from ${uri//\'/} ($size bytes expected)"
  echo "${sum#SHA256:}  $folder/$file" | sha256sum -c --quiet ||
    fail "the source $file of $package does not match the checksum of Debian's index"
  echo "$folder/$file"
}

# The shared archive counts only when it is the one built with these flags: its
# checksum and the configure line of its README must both match.
shared_qt_archive() {
  local folder flags
  for folder in ${TALLY_QT_ARCHIVE_DIR:-} "$root/../shared/qt-windows" "$root/../../shared/qt-windows"; do
    [ -f "$folder/$qt_archive" ] || continue
    if ! echo "$qt_archive_sha256  $folder/$qt_archive" | sha256sum -c --quiet 2>/dev/null; then
      echo "windows_deps: $folder/$qt_archive is not the archive this script knows: not used" >&2
      continue
    fi
    flags=$(sed -n '/^cmake -S/,/^cmake --build/p' "$folder/README.md" | grep -o -- '-D[A-Za-z_]*=[^ ]*' |
      grep -v -e CMAKE_TOOLCHAIN_FILE -e CMAKE_INSTALL_PREFIX | sort)
    if [ "$flags" != "$(printf '%s\n' "${qt_flags[@]}" | sort)" ] ||
      ! diff -q <(toolchain_settings "$folder/mingw-w64-posix.cmake") \
        <(toolchain_settings "$toolchain") >/dev/null; then
      echo "windows_deps: $folder/$qt_archive was built with other flags: not used" >&2
      continue
    fi
    echo "$folder/$qt_archive"
    return
  done
}

provide_qt() {
  [ -d "$qt_prefix" ] && return
  local work=$cache/$qt_key.partial archive started=$SECONDS
  rm -rf "$work"
  mkdir -p "$work"
  archive=$(shared_qt_archive)
  if [ -n "$archive" ]; then
    echo "windows_deps: unpacking Qt from $archive"
    tar -xJf "$archive" -C "$work"
  else
    echo "windows_deps: building Qt for mingw-w64 from Debian's $qt_source (about 50 minutes on two cores)"
    local tarball
    tarball=$(fetch_orig_source "$qt_source" "$work/source")
    tar -xf "$tarball" -C "$work/source"
    cmake -S "$work/source/qtbase-everywhere-src-6.4.2" -B "$work/build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$work/qt6-mingw" \
      "${qt_flags[@]}" >"$work/configure.log" || fail "Qt's configure failed: see $work/configure.log"
    cmake --build "$work/build" -j"$(nproc)" >"$work/build.log" || fail "Qt's build failed: see $work/build.log"
    cmake --install "$work/build" >/dev/null
    rm -rf "$work/source" "$work/build"
  fi
  # The prefix moves from where it was configured: Qt's CMake files are relocatable.
  [ -f "$work/qt6-mingw/bin/Qt6Widgets.dll" ] || fail "no Qt6Widgets.dll in the Qt that was provided"
  mv "$work" "$cache/$qt_key"
  echo "windows_deps: Qt ready in $qt_prefix ($((SECONDS - started)) s)"
}

# A fix of one text in a source file; a source where the text is not found
# stops the build, so that a new version is looked at again.
replace_text() { # <file> <text> <replacement>
  local content
  grep -qF -- "$2" "$1" || fail "no '$2' in $1 to replace"
  content=$(<"$1")
  printf '%s\n' "${content//"$2"/"$3"}" >"$1"
}

# A CMake project of Debian's source, cross-built and installed into its prefix.
# It is installed into a staging folder under the prefix's own path, so that
# what records that path (qrencode's pkg-config file) names where it stays.
#   cross_build <name> <package=version> <folder in the tarball> <prefix>
#               [--replace <file> <text> <replacement>] <cmake arguments>...
cross_build() {
  local name=$1 source=$2 folder=$3 prefix=$4 work=$4.partial tarball started=$SECONDS
  shift 4
  [ -d "$prefix" ] && return
  rm -rf "$work"
  mkdir -p "$work"
  echo "windows_deps: building $name for mingw-w64 from Debian's $source"
  tarball=$(fetch_orig_source "$source" "$work/source")
  tar -xf "$tarball" -C "$work/source"
  if [ "$1" = --replace ]; then
    replace_text "$work/source/$folder/$2" "$3" "$4"
    shift 4
  fi
  cmake -S "$work/source/$folder" -B "$work/build" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" "$@" \
    >"$work/configure.log" 2>&1 || fail "$name's configure failed: see $work/configure.log"
  cmake --build "$work/build" -j"$(nproc)" >"$work/build.log" 2>&1 || fail "$name's build failed: see $work/build.log"
  DESTDIR=$work/stage cmake --install "$work/build" >/dev/null
  mv "$work/stage$prefix" "$prefix"
  rm -rf "$work"
  echo "windows_deps: $name ready in $prefix ($((SECONDS - started)) s)"
}

# What builds on Qt takes Qt's own toolchain file, which chains to ours.
qt_toolchain=(
  -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain"
)

# nlohmann_json is headers only and the same for every system: Debian's package
# of the machine (the version the Linux build uses) is copied with its
# relocatable CMake files, so the cross build finds no host header beside it.
provide_json() {
  [ -d "$json_prefix" ] && return
  [ -n "$json_version" ] || fail "nlohmann-json3-dev is not installed (scripts/install_packages.sh installs it)"
  local work=$json_prefix.partial
  rm -rf "$work"
  mkdir -p "$work/include" "$work/share/cmake"
  cp -r /usr/include/nlohmann "$work/include/"
  cp -r /usr/share/cmake/nlohmann_json "$work/share/cmake/"
  mv "$work" "$json_prefix"
}

[ -x "$(command -v x86_64-w64-mingw32-g++-posix)" ] ||
  fail "no mingw-w64 compiler (scripts/install_packages.sh installs g++-mingw-w64-x86-64)"
[ -f "$host_cmake/Qt6Core/Qt6CoreConfig.cmake" ] ||
  fail "no host Qt at $host_cmake (scripts/install_packages.sh installs qt6-base-dev)"
provide_qt
cross_build QCoro "$qcoro_source" qcoro-0.12.0 "$qcoro_prefix" "${qt_toolchain[@]}" "${qcoro_flags[@]}"
cross_build QtKeychain "$keychain_source" qtkeychain-0.15.0 "$keychain_prefix" \
  --replace "${keychain_fix[@]}" "${qt_toolchain[@]}" "${keychain_flags[@]}"
cross_build libqrencode "$qrencode_source" qrencode-4.1.1 "$qrencode_prefix" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${qrencode_flags[@]}"
provide_json
