#!/usr/bin/env bash
# Builds tessmoor and opens the game window. Without a display it serves the
# game's page on this machine's loopback address for a browser instead:
# http://127.0.0.1:${PORT:-8080}/. With arguments, it runs tessmoor-cli
# with them. Only the program that runs is built; the test command builds
# everything.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
build_program() { cmake --build "$build" -j"$(nproc)" --target "$1"; }

if (($#)); then
  build_program tessmoor-cli
  exec "$build/tools/tessmoor-cli" "$@"
fi
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "run: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game window cannot open;" \
       "serving the page for a browser instead" >&2
  build_program tessmoor-serve
  exec "$build/tools/tessmoor-serve" --port "${PORT:-8080}"
fi
build_program tessmoor
exec "$build/src/desktop/gtk/tessmoor"
