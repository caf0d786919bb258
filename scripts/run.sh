#!/usr/bin/env bash
# Builds tessmoor and serves the game's page on this machine's loopback
# address for a browser: http://127.0.0.1:${PORT:-8080}/
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target tessmoor-serve tessmoor-cli
exec "$build/tools/tessmoor-serve" --port "${PORT:-8080}"
