#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A year of one instrument through the window against quorvane-cli: `quorvane --snapshot DIR YEAR`
# (offscreen, recalculation on, the pictures of every page written) minus the same run without
# files, against `quorvane-cli process` over the same files, median of several rounds each, and the
# peak resident memory of both. Prints
#   window year run: N ms, quorvane-cli N ms, ratio R
#   window year memory: N MB, quorvane-cli N MB, ratio R
#
# The year is built from the shared corpus as bench/year-run.sh builds it.
#
#   bench/window-year-run.sh [BUILD_DIR] [ROUNDS]   (QUORVANE_SHARED_DIR: where corpus/ is, default ../shared)
set -euo pipefail
build_dir=${1:-build}
rounds=${2:-3}
shared_dir=${QUORVANE_SHARED_DIR:-$(cd "$(dirname "$0")/.." && pwd)/../shared}
cli=$(cd "$build_dir" && pwd)/cli/quorvane-cli
window=$(cd "$build_dir" && pwd)/gui/quorvane
bfiles="$shared_dir/corpus/bfiles"

if [ ! -d "$bfiles" ]; then
  echo "window year run: skipped, no corpus B-files in $bfiles"
  exit 0
fi
if [ ! -x /usr/bin/time ]; then
  echo "window year run: skipped, /usr/bin/time is missing (Debian package time)"
  exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-window-year.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/output" "$work/pictures" "$work/empty"
source "$(dirname "$0")/year-files.sh"

export QT_QPA_PLATFORM=offscreen
settings="$work/Quorvane.ini"
common=(--settings "$settings" --set Recalculate=1 --set SameOutputDirectory=0 --set "OutputDir=$work/output")
with_files=("$window" "${common[@]}" --snapshot "$work/pictures" "$work/year")
without_files=("$window" "${common[@]}" --snapshot "$work/empty")
process=("$cli" --settings "$settings" --set Recalculate=1 process --quiet --output "$work/output"
  --table /dev/null "$work/year")

"${process[@]}" >/dev/null  # warm the page cache and write the settings file once
"${with_files[@]}" >/dev/null 2>&1
: >"$work/window.times"
: >"$work/empty.times"
: >"$work/process.times"
for _ in $(seq 1 "$rounds"); do
  timed "${with_files[@]}" >>"$work/window.times" 2>/dev/null
  timed "${without_files[@]}" >>"$work/empty.times" 2>/dev/null
  timed "${process[@]}" >>"$work/process.times"
done

awk -v w="$(median "$work/window.times" 1)" -v e="$(median "$work/empty.times" 1)" \
  -v p="$(median "$work/process.times" 1)" \
  -v wk="$(median "$work/window.times" 4)" -v pk="$(median "$work/process.times" 4)" 'BEGIN {
  printf "window year run: %.0f ms, quorvane-cli %.0f ms, ratio %.2f\n", (w - e) * 1000, p * 1000, (w - e) / p
  printf "window year memory: %.0f MB, quorvane-cli %.0f MB, ratio %.2f\n", wk / 1024, pk / 1024, wk / pk
}'
