#!/usr/bin/env bash
# Installs every Debian package and npm package the build and the tests
# need. Safe to run again: it only installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential
  cmake
  googletest
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  pkg-config
  nlohmann-json3-dev
  libbrotli-dev
  # the game service's storage and key hashing
  libsqlite3-dev
  # the storage-full test's ballast table
  sqlite3
  libsodium-dev
  # the game service on PostgreSQL, and the throwaway clusters its tests run
  libpq-dev
  postgresql-15
  # tessmoor-serve's HTTP and HTTPS
  libcpp-httplib-dev
  libssl-dev
  # signed self-updates: the shell's HTTPS client (libsoup, GIO's TLS), ZIP
  # packages, and the independent signer and certificate tools the tests use
  libsoup-3.0-dev
  glib-networking
  libzip-dev
  minisign
  openssl
  emscripten
  chromium
  # the desktop program, and its tests under a virtual display
  libwebkit2gtk-4.1-dev
  # its GL renderer question (EGL and OpenGL ES headers)
  libegl-dev
  libgles-dev
  xvfb
  openbox
  xdotool
  x11-utils
  dbus
  # the packages' checks: desktop entry, AppStream metainfo, systemd unit
  desktop-file-utils
  appstream
  systemd
  # the format check of the test command
  clang-format
  # fuzzing the readers of outside input
  clang-14
  libclang-rt-14-dev
  libfuzzer-14-dev
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
command -v node >/dev/null || missing+=(nodejs)

if ((${#missing[@]})); then
  echo "bootstrap: installing ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The page's fonts and the browser-test driver, at the versions in the lock.
stamp=node_modules/.installed-lock.json
if ! cmp -s package-lock.json "$stamp"; then
  echo "bootstrap: installing npm packages"
  npm ci --no-audit --no-fund
  cp package-lock.json "$stamp"
fi
