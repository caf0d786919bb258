#!/usr/bin/env bash
# Builds the engine to WebAssembly and checks that it deals exactly what the
# native build deals: every level, each shuffled once, and today's daily board.
# Usage: wasm-check.sh NATIVE_BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
native_build=$1
wasm_build=build/wasm

export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B "$wasm_build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$wasm_build" --target deal-fingerprint -j"$(nproc)" >/dev/null

day=$(date +%F)
native_out=$(mktemp)
wasm_out=$(mktemp)
trap 'rm -f "$native_out" "$wasm_out"' EXIT
"$native_build/tests/wasm/deal-fingerprint" "$day" >"$native_out"
node --no-experimental-fetch "$wasm_build/tests/wasm/deal-fingerprint.js" "$day" >"$wasm_out"

if ! cmp -s "$native_out" "$wasm_out"; then
  echo "wasm-check: WebAssembly and native deals differ:"
  diff "$native_out" "$wasm_out" | head -20
  exit 1
fi
echo "wasm-check: WebAssembly deals $(grep -c '^level' "$wasm_out") levels and the daily board of $day as the native build does"
