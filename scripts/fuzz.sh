#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under the address and
# undefined-behaviour sanitizers and runs each one for a while.
#   scripts/fuzz.sh              every target, 20 seconds each
#   scripts/fuzz.sh 600          every target, ten minutes each
#   scripts/fuzz.sh 600 stored_run   one target
# Targets run side by side, one per core. New inputs a run finds stay in
# build/fuzz/found/<name>; an input that breaks a target is written to
# build/fuzz/crashes/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
only=${2:-}
build=${TESSMOOR_FUZZ_BUILD:-build/fuzz}  # another folder lets two runs go side by side

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTESSMOOR_FUZZ=ON -DTESSMOOR_PAGE=OFF >/dev/null
cmake --build "$build" --target fuzz-targets -j"$(nproc)"

mkdir -p "$build/crashes"
broken="$build/broken-targets"
rm -f "$broken"
# Runs one target for its time; says how far it got, or shows how it broke
# and names it in $broken.
fuzz_one() {
  local name=$1 program=$2 found="$build/found/$1"
  mkdir -p "$found"
  echo "fuzz: $name for ${seconds}s"
  "$program" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" \
    "$found" "tests/fuzz/corpus/$name" 2>"$build/$name.log" || {
    tail -n 60 "$build/$name.log"
    echo "fuzz: $name broke; the input is in $build/crashes/" >&2
    echo "$name" >>"$broken"
    return
  }
  echo "fuzz: $name: $(grep -E "stat::number_of_executed_units" "$build/$name.log" | tail -n 1)"
}

# One target per core at a time: each fuzzer runs on one thread.
while read -r name program; do
  [[ -z $name || ( -n $only && $name != "$only" ) ]] && continue
  while (($(jobs -rp | wc -l) >= $(nproc))); do wait -n || true; done
  fuzz_one "$name" "$program" &
done <"$build/tests/fuzz/fuzz_targets.txt"
wait
[[ ! -s $broken ]]
