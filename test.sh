#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build
# (its scripts, the demo replays and the Real tests), then an
# AddressSanitizer + UBSan build with clang (its GoogleTest binaries whole,
# each in a shuffled order, the scripts, and its fuzz targets run
# briefly), then the thread tests under TSan.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

# phase NAME COMMAND...: runs one phase and prints its wall time and the CPU
# time (user + sys) of everything it started; the table comes again at the
# end, with the sums of all phases.
phase_table=()
total_wall=0
total_cpu=0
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
  total_wall=$(awk -v t="$total_wall" -v w0="$wall0" -v w1="$wall1" 'BEGIN { printf "%.1f", t + w1 - w0 }')
  total_cpu=$(awk -v t="$total_cpu" -v c0="$cpu0" -v c1="$cpu1" 'BEGIN { printf "%.1f", t + c1 - c0 }')
}

with_display() {
  # Real-window tests need a display: give the run a virtual one, which
  # does not reset (and drop the connections being made) whenever its last
  # client leaves. Mesa's software renderer draws on each program's own
  # thread (LP_NUM_THREADS 0): its helper threads would take a fifth more
  # CPU time in all, and ctest runs other tests beside the window's.
  local -x LP_NUM_THREADS=${LP_NUM_THREADS:-0}
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
  else
    "$@"
  fi
}

# Tests named "Real..." share one display and its input focus: ctest runs
# one of them at a time (cmake/RealTestsSerial.cmake), beside the others.
# The normal build's tests: the scripts, the demo replays, the Real tests
# the sanitizer build leaves out and the tests that measure the program's
# memory (they skip under the sanitizers); its GoogleTest binaries run in
# the sanitizer build, so of them it builds only test_demo, which holds
# the demo's tests and those.
# Left out there: the tests the sanitizer build runs too, with the same
# arguments (the scripts and Real tests that do not count their runs by
# the build); they find nothing more when the optimised program runs them
# again. The longer loops of kills, signals and packs stay, as do the
# demo's tests (the story's window run follows the whole demo's course).
both_builds=(
  AppRealWindow.StartsShowsAndClosesFromOutside AppRealWindow.MinigameStartShowsSearch
  AppRealWindow.MinigameStartShows_mg_dragon AppRealWindow.MinigameStartShows_mg_safe
  AppRealWindow.MinigameStartShows_mg_stone AppMinigameSkip.WinsOnlyAfterThirtySeconds_mg_elements
  AppSecondCopy.EndsBeforeTouchingTheFirstCopysFiles AppRealWindow.SignalEndsTheProgramUnderAMessageBox
  AppRealWindow.FullScreenByDefault_1920x1080
  GameRealWindow.StartedWithNoOptionShowsTheIntroThenTheMainMenu GameRealWindow.HallIsShownClickedStoppedAndSaved
  CftoolHelp CftoolXmlWritesEngineLayout CftoolXmlRefusesMalformed CftoolCli CftoolCheck.SampleContentPasses
  CftoolLua.ReferenceCoversEveryBoundFunction CftoolLua.ReferencePageIsCurrent CftoolInput.TypedKeysAndClicksArePrinted
  CftoolContent.list CftoolContent.refs CftoolContent.scripts CftoolContent.pack GameStartOptionsAndFailures
  CftoolScenePrintsTheTree CftoolSceneBinaryReadsBackTheSameTree CftoolSceneRefusesAMissingDescription
)
test_normal() {
  local name
  for name in "${both_builds[@]}"; do
    # One the sanitizer build leaves out must run here.
    if [[ $name =~ $asan_skipped ]]; then
      echo "test.sh: $name is left out of both builds' runs"
      return 1
    fi
  done
  local both
  both="^($(IFS='|'; echo "${both_builds[*]//./\\.}"))\$"
  with_display ctest --test-dir build --output-on-failure -j "$jobs" -LE 'gtest|shuffled' -E "$both"
}

# Line tables only (-g1), as the test programs have: what a failure's
# backtrace reads, in about a quarter less compile time than -g.
build_normal() {
  local flags="-O2 -g1 -DNDEBUG"
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCF_WERROR=ON -DCF_TEST_PCH=ON -DCF_TEST_PROGRAMS=test_demo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags"
  cmake --build build -j "$jobs"
}
build_asan() {
  cmake -S . -B build-asan-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCF_SANITIZE=address,undefined -DCF_WERROR=ON -DCF_BUILD_BENCH=OFF -DCF_TEST_PCH=ON \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
  cmake --build build-asan-clang -j "$jobs"
}
# The sanitizer build's tests: its GoogleTest binaries whole and shuffled
# (one run finds both a failing test and state that one test leaves to the
# next), the scripts, the whole demo and the Real tests but those below.
# Left out there: the Real tests that only repeat, through a window, code
# the headless tests run under the sanitizers already (twelve of the
# sixteen minigame starts, two of the three first starts, the packed
# replay drawn; the location replays drawn are test_demo's, which runs
# only the whole demo there).
asan_skipped='MinigameStartShows(Alchemy|Basket|Fish|Frogs|Labirint|Puzzle|Mirror|Cracknet|Elements|Triangles|_mg_picture|_mg_stars)$|FullScreenByDefault_1280x1024|PackedDemoReal'
test_asan() {
  local -x ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  with_display ctest --test-dir build-asan-clang --output-on-failure -j "$jobs" -LE gtest -E "$asan_skipped" && return
  # LeakSanitizer's own tracer now and then crashes at a passing program's
  # exit ("Tracer caught signal 11"), before it has looked for a leak: when
  # that is all that failed, those tests run once more. A leak, or any
  # other failure, fails the run here.
  if ! lsan_tracer_only build-asan-clang/Testing/Temporary/LastTest.log; then
    return 1
  fi
  echo "test.sh: only LeakSanitizer's tracer failed; those tests run again"
  with_display ctest --test-dir build-asan-clang --output-on-failure --rerun-failed
}
# lsan_tracer_only LOG: whether every test ctest's LOG records as failed
# ended in LeakSanitizer's tracer crash (and at least one failed).
lsan_tracer_only() {
  awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); tracer = 0 }
    /^Tracer caught signal/ { tracer = 1 }
    /^Test Failed\.$/ { failed++; if (!tracer) { other++; print "test.sh: " name " failed otherwise" } }
    END { exit !(failed > 0 && other == 0) }' "$1"
}
# The TSan build builds only what the tests named "Thread" need (the target
# thread_tests), and runs only those. Clang compiles it in about a quarter
# less time than GCC; no precompiled header, since each of its test programs
# is a single batch that would read it once.
build_tsan() {
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCF_SANITIZE=thread -DCF_WERROR=ON -DCF_BUILD_BENCH=OFF -DCF_TEST_PCH=OFF \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
  cmake --build build-tsan -j "$jobs" --target thread_tests
}
test_tsan() {
  local -x TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  with_display ctest --test-dir build-tsan --output-on-failure -j "$jobs" -R 'Thread' -E 'Real' --no-tests=ignore
  with_display ctest --test-dir build-tsan --output-on-failure -R 'Real.*Thread|Thread.*Real' --no-tests=ignore
}

# The tree keeps one format (.clang-format); a file that strays fails here
# with the lines clang-format would change.
check_format() {
  git ls-files -z '*.cpp' '*.h' '*.cc' | xargs -0 -n 50 -P "$jobs" clang-format-14 --dry-run -Werror
}

phase "install (tools/deps.sh)" ./tools/deps.sh
phase "format (clang-format 14)" check_format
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
awk -v w="$total_wall" -v c="$total_cpu" 'BEGIN { printf "%-44s %8.1f s wall %9.1f s cpu\n", "all phases", w, c }'
