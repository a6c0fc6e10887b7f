#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the libFuzzer harnesses of a fuzz build (make fuzz) and prints, per harness, the executions,
# the coverage and the findings. Exits non-zero when a harness finds a crash, a leak, undefined
# behaviour, a timeout (10 s for one input) or an input that needs more than 2 GB of memory.
#
#   scripts/run-fuzzers.sh BUILD_DIR SECONDS [RUNS] [HARNESS...]
#
# Each harness runs for SECONDS, or for RUNS inputs when RUNS is given and not empty. HARNESS names
# (default: all) are those of fuzz/corpus/. Inputs that add coverage collect in BUILD_DIR/fuzz-corpus,
# findings in BUILD_DIR/fuzz-findings, the fuzzers' output in BUILD_DIR/fuzz-logs.
set -uo pipefail

build=${1:?build directory}
seconds=${2:?seconds per harness}
runs=${3:-}
shift $(( $# < 3 ? $# : 3 ))
root=$(cd "$(dirname "$0")/.." && pwd)
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(bfile constant-files uv-file settings)

# halt_on_error: a fuzzer that prints an undefined-behaviour report and goes on loses the finding.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1
limit=(-max_total_time="$seconds")
[ -n "$runs" ] && limit=(-runs="$runs")

failed=0
summary=()
for name in "${harnesses[@]}"; do
  binary="$build/fuzz/fuzz-$name"
  if [ ! -x "$binary" ]; then
    echo "no harness $binary" >&2
    exit 2
  fi
  work="$build/fuzz-corpus/$name"
  findings="$build/fuzz-findings/$name"
  log="$build/fuzz-logs/$name.log"
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  dictionary=()
  [ -f "$root/fuzz/$name.dict" ] && dictionary=(-dict="$root/fuzz/$name.dict")
  before=$(ls "$findings" | wc -l)

  echo "fuzz-$name: ${runs:+$runs inputs}${runs:-$seconds s} ..."
  start=$(date +%s)
  "$binary" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "${dictionary[@]}" "$work" "$root/fuzz/corpus/$name" >"$log" 2>&1
  status=$?
  elapsed=$(( $(date +%s) - start ))

  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  corpus=$(ls "$work" | wc -l)
  new=$(ls -t "$findings" | head -n $(( $(ls "$findings" | wc -l) - before )) | tr '\n' ' ')
  if [ "$status" -eq 0 ]; then
    result="no finding"
  else
    failed=1
    result="FINDING (exit $status): ${new:-see $log}"
    echo "---- fuzz-$name report ($log) ----"
    grep -E 'ERROR|runtime error|SUMMARY|Test unit written|timeout|out-of-memory|leak' "$log" | head -20
  fi
  summary+=("$(printf '%-15s %10s executions %7s/s %5s s  coverage %5s edges %6s features  corpus %4s  %s' \
    "fuzz-$name" "${executions:-?}" "${rate:-?}" "$elapsed" "${coverage:-?}" "${features:-?}" "$corpus" "$result")")
done

echo
printf '%s\n' "${summary[@]}"
exit $failed
