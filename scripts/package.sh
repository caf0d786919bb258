#!/usr/bin/env bash
# Builds the Debian packages a player or an operator installs, from a
# release build: tessmoor (the desktop program, its desktop entry, icons,
# metainfo and manual page) and tessmoor-serve (the game service and
# tessmoor-cli, their manual pages and the service's systemd unit).
#
#   scripts/package.sh [-DNAME=VALUE ...]
#
# The arguments go to cmake, for example the maker's addresses
# (-DTESSMOOR_SERVICE_BASE=https://..., -DTESSMOOR_MAKER_SITE=https://...).
# The build folder is $PACKAGE_BUILD (build/package by default); the
# packages land in its packages/ folder, and their paths are printed.
# The packages leave updates to the package manager: the programs in them
# are built with TESSMOOR_SELF_UPDATE=OFF.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${PACKAGE_BUILD:-build/package}
# Only the packages' programs and files are built, and cpack's install
# step builds nothing more.
# The page is built here unless an argument names one built elsewhere.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSMOOR_SELF_UPDATE=OFF -DTESSMOOR_TEST_HOOKS=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DTESSMOOR_PAGE_FROM= "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" --target tessmoor tessmoor-serve tessmoor-cli man_pages changelog

packages=$build/packages
rm -rf "$packages"
(cd "$build" && cpack -G DEB -B "$PWD/packages" >/dev/null)
rm -rf "$packages/_CPack_Packages"
ls -1 "$packages"/*.deb
