#!/usr/bin/env bash
# Builds tessmoor and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target tessmoor-cli
(($#)) || set -- level 0
exec "$build/tools/tessmoor-cli" "$@"
