#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build
# (its GoogleTest binaries whole, each in a shuffled order), then an
# AddressSanitizer + UBSan build with clang (and its fuzz targets run
# briefly), then the thread tests under TSan.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

# phase NAME COMMAND...: runs one phase and prints its wall time and the CPU
# time (user + sys) of everything it started; the table comes again at the end.
phase_table=()
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
cpu_children() {
  # Children's user and sys seconds, from the second line of "times"; it
  # runs in this shell, since a subshell's "times" would start from zero.
  times >"$times_file"
  local line
  line=$(tail -1 "$times_file")
  awk -v l="$line" 'BEGIN { n = split(l, f, " "); t = 0
    for (i = 1; i <= n; i++) { split(f[i], p, "m"); t += p[1] * 60 + p[2] }
    printf "%.1f", t }' >"$times_file"
  cpu_seconds=$(cat "$times_file")
}
phase() {
  local name=$1; shift
  echo "== $name"
  local wall0 cpu0 wall1 cpu1 row
  cpu_children; cpu0=$cpu_seconds; wall0=$(date +%s.%N)
  "$@"
  cpu_children; cpu1=$cpu_seconds; wall1=$(date +%s.%N)
  row=$(awk -v n="$name" -v w0="$wall0" -v w1="$wall1" -v c0="$cpu0" -v c1="$cpu1" \
    'BEGIN { printf "%-44s %8.1f s wall %9.1f s cpu", n, w1 - w0, c1 - c0 }')
  echo "-- $row"
  phase_table+=("$row")
}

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
  run_real "$dir" "$@"
}
run_real() {
  local dir=$1; shift
  with_display ctest --test-dir "$dir" --output-on-failure -R 'Real' --no-tests=ignore "$@"
}
# The normal build's tests: the GoogleTest binaries whole and shuffled (one
# run finds both a failing test and state that one test leaves to the next),
# the other tests (scripts) through ctest, then the Real ones.
test_normal() {
  with_display ctest --test-dir build --output-on-failure -j "$jobs" -E 'Real' -LE gtest
  shuffle_run build
  run_real build
}

build_normal() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCF_TEST_PCH=ON
  cmake --build build -j "$jobs"
}
build_asan() {
  cmake -S . -B build-asan-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCF_SANITIZE=address,undefined -DCF_BUILD_BENCH=OFF -DCF_TEST_PCH=ON \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
  cmake --build build-asan-clang -j "$jobs"
}
test_asan() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest build-asan-clang
}
# The TSan build builds only what the tests named "Thread" need (the target
# thread_tests), and runs only those.
build_tsan() {
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCF_SANITIZE=thread -DCF_BUILD_BENCH=OFF -DCF_TEST_PCH=ON
  cmake --build build-tsan -j "$jobs" --target thread_tests
}
test_tsan() {
  local -x TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  with_display ctest --test-dir build-tsan --output-on-failure -j "$jobs" -R 'Thread' -E 'Real' --no-tests=ignore
  with_display ctest --test-dir build-tsan --output-on-failure -R 'Real.*Thread|Thread.*Real' --no-tests=ignore
}
# shuffle_run BUILD_DIR: every test binary whole, in a random order of its
# tests (the seed is named on failure), so that state one test leaves
# behind shows up. Binaries run side by side, each in the folder ctest gives
# it, each within the time of the longest; the Real tests stay out (they
# need the display alone).
shuffle_run() {
  local dir
  dir=$(cd "$1" && pwd)
  find "$dir/bin" -maxdepth 1 -name 'test_*' -type f -perm -u+x -printf '%f\n' | sort |
    with_display xargs -P "$jobs" -I{} bash -c '
      log="$0/Testing/shuffle_$1.log"
      seed=$((RANDOM % 99999 + 1))
      cd "$0/tests/${1#test_}" &&
        timeout 1800 "$0/bin/$1" --gtest_filter="-*Real*" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$log" 2>&1 ||
        { cat "$log"; echo "== $1 failed with --gtest_shuffle --gtest_random_seed=$seed"; exit 255; }' "$dir" {}
}


phase "install (tools/deps.sh)" ./tools/deps.sh
phase "build (RelWithDebInfo)" build_normal
phase "tests (RelWithDebInfo)" test_normal
# Built with clang so that the libFuzzer targets of tests/fuzz come from the
# same build.
phase "build-asan-clang (ASan + UBSan, clang, fuzz)" build_asan
phase "tests (build-asan-clang)" test_asan
phase "fuzz targets (corpus, then 3 s each)" env CF_FUZZ_BUILD=build-asan-clang ./tools/fuzz.sh --all 3
phase "build-tsan (thread tests only)" build_tsan
phase "tests (build-tsan, Thread)" test_tsan

echo "== all tests passed"
printf '%s\n' "${phase_table[@]}"
