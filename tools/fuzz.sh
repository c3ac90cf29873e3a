#!/usr/bin/env bash
# Runs libFuzzer targets of the clang sanitizer build over their checked-in
# corpus (tests/fuzz/corpus/NAME) and then for a while on new inputs.
#   tools/fuzz.sh NAME SECONDS     one target (fuzz_NAME)
#   tools/fuzz.sh --all SECONDS    every target, as many at once as there
#                                  are cores
# New inputs go to a temporary folder, not into the corpus; a finding is
# written to fuzz-findings/ and ends the run with an error. Each run prints
# its runs and coverage. CF_FUZZ_BUILD names the build folder
# (default build-asan-clang).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${CF_FUZZ_BUILD:-build-asan-clang}
# Absolute paths: the targets that play the game work in the content folder.
corpus_root=$PWD/tests/fuzz/corpus
findings=$PWD/fuzz-findings

usage() {
  echo "usage: tools/fuzz.sh NAME|--all SECONDS" >&2
  exit 2
}
[ $# -eq 2 ] || usage
[[ $2 =~ ^[0-9]+$ ]] || usage

run_one() {
  local name=$1 seconds=$2
  local program=$build/bin/fuzz_$name
  if [ ! -x "$program" ]; then
    echo "no target $program (build $build with clang first)" >&2
    return 1
  fi
  local fresh log
  fresh=$(mktemp -d)
  log=$(mktemp)
  mkdir -p "$findings"
  local status=0
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/${name}-" "$fresh" "$corpus_root/$name" >"$log" 2>&1 || status=$?
  local runs cov
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  printf '%-20s %3ss  runs %-9s coverage %s\n' "$name" "$seconds" "${runs:-?}" "${cov:-?}"
  if [ $status -ne 0 ]; then
    grep -v '^#\|^INFO' "$log" | tail -40 >&2
    echo "fuzz_$name found a fault: see fuzz-findings/" >&2
  fi
  rm -rf "$fresh" "$log"
  return $status
}

if [ "$1" = "--all" ]; then
  # The time is each target's, so the targets run side by side; each one's
  # line and findings come out whole.
  export -f run_one
  export build corpus_root findings
  find "$corpus_root" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort |
    xargs -P "$(nproc)" -I{} bash -c 'out=$(run_one "$1" "$2" 2>&1); status=$?; printf "%s\n" "$out"; exit $((status ? 1 : 0))' _ {} "$2"
  exit
fi
run_one "$1" "$2"
