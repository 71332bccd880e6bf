#!/usr/bin/env bash
# Runs every test suite and fails if any test fails. Called by `make test`
# once `build/` is built: the unit, widget and end-to-end tests there; the
# unit and widget tests again under AddressSanitizer and UBSan; the core alone
# without Qt; and a short run of each fuzzer. Each suite prints one line, its
# failures in full, and the run closes with a table and one line of totals.
# Build and test output is kept in each build directory's logs/.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top" || exit 1
jobs=${JOBS:-$(nproc)}

rows=()
total_passed=0 total_failed=0 total_skipped=0

record() {  # suite passed failed skipped seconds
  rows+=("$(printf '%-12s %7s %7s %8s %7s' "$1" "$2" "$3" "$4" "$5 s")")
  total_passed=$((total_passed + $2))
  total_failed=$((total_failed + $3))
  total_skipped=$((total_skipped + $4))
  printf '%-12s %s passed, %s failed%s (%s s)\n' "$1:" "$2" "$3" \
    "$([ "$4" -gt 0 ] && echo ", $4 skipped")" "$5"
}

junit_count() {  # attribute file: a count from ctest's JUnit file
  tr '\n' ' ' <"$2" 2>/dev/null | grep -o -m 1 '<testsuite [^>]*>' |
    grep -o "[[:space:]]$1=\"[0-9]*\"" | grep -o '[0-9][0-9]*'
}

# Builds DIR; a failed build counts as one failure of the suite.
build_dir() {  # suite dir start
  if ! scripts/build.sh "$2" >/dev/null; then
    record "$1" 0 1 0 $((SECONDS - $3))
    return 1
  fi
}

run_ctest() {  # suite dir start [ctest arguments]
  local suite=$1 dir=$2 start=$3
  shift 3
  local xml="$dir/logs/ctest.xml" log="$dir/logs/ctest.log"
  mkdir -p "$dir/logs"
  rm -f "$xml"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --output-junit "$top/$xml" "$@" >"$log" 2>&1
  local rc=$?
  local tests failures skipped disabled
  tests=$(junit_count tests "$xml"); failures=$(junit_count failures "$xml")
  skipped=$(junit_count skipped "$xml"); disabled=$(junit_count disabled "$xml")
  tests=${tests:-0} failures=${failures:-0} skipped=$((${skipped:-0} + ${disabled:-0}))
  if [ "$rc" -ne 0 ] && [ "$failures" -eq 0 ]; then failures=1; fi  # ctest itself failed
  if [ "$failures" -gt 0 ]; then
    echo "$suite: failures (full log: $log):" >&2
    # Each failed test's result line and the output ctest shows for it.
    awk '/\*\*\*(Failed|Timeout|Exception)|Not Run|\*\*\*Not/ { show = 1; print; next }
         /^ *(Start +[0-9]+:|[0-9]+\/[0-9]+ Test +#)/ { show = 0 }
         show' "$log" >&2
    sed -n '/The following tests FAILED/,$p' "$log" >&2
  fi
  record "$suite" $((tests - failures - skipped)) "$failures" "$skipped" $((SECONDS - start))
}

# Configures DIR with the options before "--" (unless its cache already has
# them), builds it and runs its tests with the ctest arguments after "--"; a
# failed configure or build counts as one failure of the suite.
configured_suite() {  # dir option... [-- ctest argument...]
  local dir=$1 start=$SECONDS
  shift
  local options=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
  [ $# -eq 0 ] || shift
  if ! scripts/configure.sh "$dir" "${options[@]}" >/dev/null; then
    record "$dir" 0 1 0 $((SECONDS - start))
  elif build_dir "$dir" "$dir" "$start"; then
    run_ctest "$dir" "$dir" "$start" "$@"
  fi
}

echo "== build: unit, widget and end-to-end tests"
run_ctest build build "$SECONDS"

# With CMake's default generator, as packagers build, where build/ uses Ninja.
echo "== build-asan: unit and widget tests under AddressSanitizer and UBSan (Unix Makefiles)"
configured_suite build-asan -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPATHEDIT_SANITIZE=ON \
  -DPATHEDIT_BENCH=OFF -DPATHEDIT_TESTS=ON -- -LE e2e

echo "== build-systems: a plain cmake configure and build, and cmake --install from either generator"
start=$SECONDS
mkdir -p build/logs
if scripts/check-build-systems.sh build build-asan >build/logs/build-systems.log 2>&1; then
  record build-systems "$(grep -c '^ok:' build/logs/build-systems.log)" 0 0 $((SECONDS - start))
else
  echo "build-systems: failures (full log: build/logs/build-systems.log):" >&2
  grep -v '^ok:' build/logs/build-systems.log >&2
  failed=$(grep -c '^FAILED:' build/logs/build-systems.log)
  [ "$failed" -gt 0 ] || failed=1
  record build-systems "$(grep -c '^ok:' build/logs/build-systems.log)" "$failed" 0 $((SECONDS - start))
fi

echo "== build-core: the core alone, without Qt"
configured_suite build-core -DPATHEDIT_CORE_ONLY=ON -DPATHEDIT_SANITIZE=ON -DPATHEDIT_TESTS=ON

if [ -x scripts/run-fuzz.sh ]; then
  echo "== fuzz: short runs of each fuzzer"
  start=$SECONDS
  mkdir -p build-fuzz/logs
  log=build-fuzz/logs/fuzz-smoke.log
  scripts/run-fuzz.sh --smoke >"$log" 2>&1
  rc=$?
  # One row per target in the runner's closing table; FAILED names the ones that failed.
  targets=$(sed -n '/^== fuzz summary/,$p' "$log" | grep -c -E '^[a-z_]+_fuzz ')
  failed=$(grep -o -E '^run-fuzz: FAILED: .*' "$log" | grep -o -E '[a-z_]+_fuzz' | sort -u | wc -l)
  if [ "$rc" -ne 0 ]; then
    [ "$failed" -gt 0 ] || failed=1
    echo "fuzz: failures (full log: $log):" >&2
    grep -E '^(run-fuzz:|[a-z_]+_fuzz:|==[0-9]+==ERROR|SUMMARY)' "$log" | head -n 20 >&2
  fi
  passed=$((targets - failed))
  [ "$passed" -ge 0 ] || passed=0
  record fuzz "$passed" "$failed" 0 $((SECONDS - start))
fi

echo
printf '%-12s %7s %7s %8s %7s\n' suite passed failed skipped time
printf '%s\n' "${rows[@]}"
echo
summary="$total_passed passed, $total_failed failed"
[ "$total_skipped" -eq 0 ] || summary+=", $total_skipped skipped"
echo "$summary"
[ "$total_failed" -eq 0 ]
