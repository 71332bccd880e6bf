#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) in build-fuzz, replays the
# kept crash inputs, then fuzzes each target for FUZZ_SECONDS (default 60) from
# a scratch copy of the corpus in the tree, the targets side by side, one core
# each. Fails on any crash, timeout, leak or OOM.
#   scripts/run-fuzz.sh            the full run, called by `make fuzz`
#   scripts/run-fuzz.sh --smoke    5 s per target, for `make test`
#   scripts/run-fuzz.sh --merge    the full run, then the tree's corpus replaced
#                                  by the minimised union of it and what the run found
# FUZZ_TARGETS picks targets (default "core_fuzz dc_fuzz svg_fuzz geometry_fuzz"); FUZZ_RUN_DIR the scratch
# directory (default build-fuzz/fuzz-run), so that two runs can go on at once.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$top/build-fuzz}
jobs=${JOBS:-$(nproc)}
seconds=${FUZZ_SECONDS:-60}
merge=0
case "${1:-}" in
  --smoke) seconds=5 ;;
  --merge) merge=1 ;;
  "") ;;
  *) echo "usage: $0 [--smoke | --merge]" >&2; exit 2 ;;
esac
read -r -a targets <<<"${FUZZ_TARGETS:-core_fuzz dc_fuzz svg_fuzz geometry_fuzz}"
timeout_s=10      # per input; the slowest seen is well under 100 ms
rss_limit_mb=2048
max_len=16384

# --- configure only when needed, build only the fuzz targets and what they link
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; then
  echo "run-fuzz: $build was configured with another compiler; remove it and run again" >&2
  exit 1
fi
if [ ! -f "$build/build.ninja" ] ||
   ! grep -q '^PATHEDIT_FUZZ:BOOL=ON' "$build/CMakeCache.txt" ||
   ! grep -q '^PATHEDIT_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja \
    -DPATHEDIT_FUZZ=ON -DPATHEDIT_SANITIZE=ON -DPATHEDIT_BENCH=OFF >/dev/null
fi
build_start=$SECONDS
cmake --build "$build" --target "${targets[@]}" -j "$jobs"
echo "run-fuzz: build took $((SECONDS - build_start)) s"

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
if command -v llvm-symbolizer >/dev/null 2>&1; then
  export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer)}
fi

run=${FUZZ_RUN_DIR:-$build/fuzz-run}
rm -rf "$run"
mkdir -p "$run"
common=(-timeout="$timeout_s" -rss_limit_mb="$rss_limit_mb" -max_len="$max_len")
failed=()

# --- every kept crash input, once each
for t in "${targets[@]}"; do
  dir="$top/tests/fuzz/regressions/$t"
  mapfile -t inputs < <(find "$dir" -maxdepth 1 -type f ! -name '.*' ! -name '*.md' 2>/dev/null | sort)
  [ ${#inputs[@]} -gt 0 ] || continue
  echo "== $t: replaying ${#inputs[@]} regression input(s)"
  if ! "$build/tests/fuzz/$t" "${common[@]}" "${inputs[@]}" >"$run/$t-regressions.log" 2>&1; then
    echo "run-fuzz: $t fails on a regression input; see $run/$t-regressions.log" >&2
    grep -E '^(Running:|[a-z_]+_fuzz:|SUMMARY)' "$run/$t-regressions.log" | tail -n 4 >&2 || true
    failed+=("$t regressions")
  fi
done

# --- fuzzing, each target from its own writable copy of the corpus, all at once
declare -A pid
for t in "${targets[@]}"; do
  corpus="$run/corpus/$t"
  mkdir -p "$corpus" "$run/artifacts/$t"
  cp "$top/tests/fuzz/corpus/$t"/* "$corpus"/
  echo "== $t: fuzzing for $seconds s"
  "$build/tests/fuzz/$t" "${common[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$run/artifacts/$t/" "$corpus" >"$run/$t.log" 2>&1 &
  pid[$t]=$!
done

final_stat() { grep -m1 "^stat::$1:" "$2" | awk '{print $2}' || true; }
# Coverage as libFuzzer last reported it: edges (cov) and features (ft).
last_report() { grep -E '^#[0-9]+' "$1" | tail -n 1 | grep -oE "$2: [0-9]+" | awk '{print $2}' || true; }
stats=()
for t in "${targets[@]}"; do
  corpus="$run/corpus/$t"
  artifacts="$run/artifacts/$t"
  log="$run/$t.log"
  rc=0
  wait "${pid[$t]}" || rc=$?
  if [ "$rc" -ne 0 ]; then
    grep -E '^([a-z_]+_fuzz:|==[0-9]+==ERROR|SUMMARY)' "$log" | head -n 4 >&2 || true
    mkdir -p "$top/tests/fuzz/regressions/$t"
    for a in "$artifacts"/*; do
      [ -f "$a" ] || continue
      cp "$a" "$top/tests/fuzz/regressions/$t/"
      echo "run-fuzz: $t: kept $(basename "$a") in tests/fuzz/regressions/$t (log: $log)" >&2
    done
    failed+=("$t (exit $rc)")
  fi
  # The slowest input of the final corpus, to the millisecond (libFuzzer's own stat counts whole seconds).
  slowest=$({ find "$corpus" -type f -print0 | xargs -0 "$build/tests/fuzz/$t" "${common[@]}" 2>&1 || true; } |
            awk '/^Executed .* in [0-9]+ ms/ { if ($(NF-1) + 0 >= max) { max = $(NF-1) + 0; f = $2 } }
                 END { n = split(f, p, "/"); printf "%d ms (%s)", max, p[n] }')
  stats+=("$(printf '%-9s %6s exec/s  %10s execs  cov %5s  ft %6s  corpus %5s  slowest %s  peak RSS %s MB' \
    "$t" "$(final_stat average_exec_per_sec "$log")" "$(final_stat number_of_executed_units "$log")" \
    "$(last_report "$log" cov)" "$(last_report "$log" ft)" \
    "$(find "$corpus" -type f | wc -l)" "$slowest" "$(final_stat peak_rss_mb "$log")")")
done

echo "== fuzz summary ($seconds s per target)"
printf '%s\n' "${stats[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "run-fuzz: FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "run-fuzz: no crash, timeout or leak"

# --- the tree's corpus: the named seeds (written by fuzz_seed_writer) and the
# fewest found inputs that add every feature of the old corpus and this run
if [ "$merge" = 1 ]; then
  for t in "${targets[@]}"; do
    kept="$top/tests/fuzz/corpus/$t"
    merged="$run/merged/$t" found="$run/found/$t"
    mkdir -p "$merged" "$found"
    for f in "$kept"/*; do
      if [[ $(basename "$f") =~ ^[0-9a-f]{40}$ ]]; then cp "$f" "$found"/; else cp "$f" "$merged"/; fi
    done
    "$build/tests/fuzz/$t" "${common[@]}" -merge=1 "$merged" "$found" "$run/corpus/$t" >"$run/$t-merge.log" 2>&1 ||
      { echo "run-fuzz: merging the $t corpus failed; see $run/$t-merge.log" >&2; exit 1; }
    rm -f "$kept"/*
    cp "$merged"/* "$kept"/
    echo "run-fuzz: tests/fuzz/corpus/$t now holds $(find "$kept" -type f | wc -l) inputs ($(grep -oE 'MERGE-OUTER: [0-9]+ new files with [0-9]+ new features' "$run/$t-merge.log" | tail -n 1))"
  done
fi
