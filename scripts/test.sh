#!/usr/bin/env bash
# Builds everything and runs every test: the unit tests under the address and
# undefined-behaviour sanitizers, the WebAssembly deal check and the browser
# tests against the page served by tessmoor-serve.
set -euo pipefail
cd "$(dirname "$0")/.."

# Runs one stage of the test command and says how long it took.
stage() {
  local name=$1 started=$SECONDS
  shift
  echo "test: $name"
  "$@"
  echo "test: $name took $((SECONDS - started)) s (at $SECONDS s)"
}
quietly() { "$@" >/dev/null; }

stage "installing packages" scripts/bootstrap.sh
stage "format check" scripts/check_format.sh
stage "include check" scripts/check_includes.sh

build=build/test
# The desktop update tests sign their packages with the test-only key, so
# this build checks updates against it; no release is built with it.
test_update_key=$(base64 -w0 tests/update/keys/test-only-update.pub)
stage "configuring" quietly cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTESSMOOR_SANITIZE=ON \
  -DTESSMOOR_WARNINGS_AS_ERRORS=ON -DTESSMOOR_UPDATE_PUBLIC_KEY="$test_update_key"
stage "building" cmake --build "$build" -j"$(nproc)"
stage "testing" ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

# Every reader of outside input, fuzzed for a short fixed time.
stage "fuzzing" scripts/fuzz.sh 20
