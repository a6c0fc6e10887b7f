#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A year of one instrument through quorvane-cli, side by side with counting the words of the same
# bytes: `quorvane-cli process` with recalculation on and `wc -w` run in turns, several rounds,
# and the median wall and CPU time of each, the ratio of the two, and the peak resident memory of
# the process run.
#
# The year is built in a temporary directory from the real B-files of the shared corpus: the
# instrument with the most B-files, its files taken in turn under the day names 001..365 (the
# corpus holds no whole year of one instrument). Nothing is written into the repository.
#
#   bench/year-run.sh [BUILD_DIR] [ROUNDS]     (QUORVANE_SHARED_DIR: where corpus/ is, default ../shared)
set -euo pipefail
build_dir=${1:-build}
rounds=${2:-7}
shared_dir=${QUORVANE_SHARED_DIR:-$(cd "$(dirname "$0")/.." && pwd)/../shared}
cli=$(cd "$build_dir" && pwd)/cli/quorvane-cli
bfiles="$shared_dir/corpus/bfiles"

if [ ! -d "$bfiles" ]; then
  echo "year run: skipped, no corpus B-files in $bfiles"
  exit 0
fi
if [ ! -x /usr/bin/time ]; then
  echo "year run: skipped, /usr/bin/time is missing (Debian package time)"
  exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-year-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/output"
source "$(dirname "$0")/year-files.sh"

settings="$work/Quorvane.ini"
process=("$cli" --settings "$settings" --set Recalculate=1 process --quiet --output "$work/output"
  --table /dev/null "$work/year")
words=(wc -w "$work"/year/*)

"${process[@]}" >/dev/null  # warm the page cache and write the settings file once
"${words[@]}" >/dev/null
: >"$work/process.times"
: >"$work/words.times"
for _ in $(seq 1 "$rounds"); do
  timed "${process[@]}" >>"$work/process.times"
  timed "${words[@]}" >>"$work/words.times"
done

process_wall=$(median "$work/process.times" 1)
process_cpu=$(median "$work/process.times" cpu)
words_wall=$(median "$work/words.times" 1)
words_cpu=$(median "$work/words.times" cpu)
peak_kib=$(awk '{ print $4 }' "$work/process.times" | sort -n | tail -1)

echo "year run: 365 B-files of $(basename "$source_dir") ($((${#sources[@]})) real files in turn), $((year_bytes / 1000000)) MB, median of $rounds rounds"
awk -v pw="$process_wall" -v pc="$process_cpu" -v ww="$words_wall" -v wc="$words_cpu" -v kib="$peak_kib" 'BEGIN {
  printf "  quorvane-cli process (Recalculate=1): wall %.3f s  cpu %.3f s\n", pw, pc
  printf "  wc -w over the same files:           wall %.3f s  cpu %.3f s\n", ww, wc
  printf "  process / wc -w:                     wall %.2f  cpu %.2f\n", pw / ww, pc / wc
  printf "  peak memory of process for 365 files: %.0f MB\n", kib / 1024
}'
