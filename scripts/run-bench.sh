#!/usr/bin/env bash
# Runs the benchmark program built in build/ and prints its figures and the
# ours / baseline ratios. Called by `make bench` after `make build`; extra
# arguments go to the program (e.g. --benchmark_filter=Frame); BUILD_DIR
# names another build tree.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bench="$top/${BUILD_DIR:-build}/bench/pathedit_bench"
if [ ! -x "$bench" ]; then
  echo "run-bench: $bench is missing; run 'make build' first (PATHEDIT_BENCH must be ON)" >&2
  exit 1
fi

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export QT_ENABLE_HIGHDPI_SCALING=0

# Seven repetitions of at least 0.2 s each, after a short warm-up, run in
# shuffled order so that a busy spell on the machine falls on ours and the
# baseline alike; the program prints medians and spread. About two minutes.
exec "$bench" \
  --benchmark_min_warmup_time=0.1 \
  --benchmark_min_time=0.2 \
  --benchmark_repetitions=7 \
  --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  "$@"
