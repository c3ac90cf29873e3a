#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build
# (and each test binary once more, whole, in a shuffled order), then an
# AddressSanitizer + UBSan build with clang (and its fuzz targets run
# briefly), then the thread tests under TSan.
set -euo pipefail
cd "$(dirname "$0")"
./tools/deps.sh
jobs=$(nproc)

with_display() {
  # Real-window tests need a display: give the run a virtual one.
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  else
    "$@"
  fi
}

# run_ctest BUILD_DIR [ctest args...]: everything in parallel except the
# tests named "Real...", which share one display and its input focus and
# so run one at a time afterwards.
run_ctest() {
  local dir=$1; shift
  with_display ctest --test-dir "$dir" --output-on-failure -j "$jobs" -E 'Real' "$@"
  with_display ctest --test-dir "$dir" --output-on-failure -R 'Real' --no-tests=ignore "$@"
}

# shuffle_run BUILD_DIR: every test binary once more, whole and in a random
# order of its tests (the seed is named on failure), so that state one test
# leaves behind shows up. Binaries run side by side, each in the folder
# ctest gives it; the Real tests stay out (they need the display alone).
shuffle_run() {
  local dir
  dir=$(cd "$1" && pwd)
  find "$dir/bin" -maxdepth 1 -name 'test_*' -type f -perm -u+x -printf '%f\n' | sort |
    with_display xargs -P "$jobs" -I{} bash -c '
      log="$0/Testing/shuffle_$1.log"
      seed=$((RANDOM % 99999 + 1))
      cd "$0/tests/${1#test_}" &&
        "$0/bin/$1" --gtest_filter="-*Real*" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$log" 2>&1 ||
        { cat "$log"; echo "== $1 failed with --gtest_shuffle --gtest_random_seed=$seed"; exit 255; }' "$dir" {}
}

echo "== build (RelWithDebInfo)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
run_ctest build
echo "== shuffled runs of the whole test binaries"
shuffle_run build

# Built with clang so that the libFuzzer targets of tests/fuzz come from the
# same build.
echo "== build-asan-clang (AddressSanitizer + UndefinedBehaviorSanitizer, clang, fuzz targets)"
cmake -S . -B build-asan-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCF_SANITIZE=address,undefined -DCF_BUILD_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
cmake --build build-asan-clang -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_ctest build-asan-clang

echo "== fuzz targets: each over its corpus, then a few seconds of new inputs"
CF_FUZZ_BUILD=build-asan-clang ./tools/fuzz.sh --all 3

echo "== build-tsan (ThreadSanitizer, thread tests only)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCF_SANITIZE=thread -DCF_BUILD_BENCH=OFF
cmake --build build-tsan -j "$jobs"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  with_display ctest --test-dir build-tsan --output-on-failure -j "$jobs" -R 'Thread' --no-tests=ignore

echo "== all tests passed"
