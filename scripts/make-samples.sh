#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the sample B-files in samples/ with the project's own simulator: two instruments
# side by side at one station on the same two days. Instrument 301 (MKIII) is well calibrated;
# instrument 302 (MKIV) carries ozone and SO2 ETCs that are 15 and 20 units below its real ones,
# so a calibration transfer from 301 has something to find.
set -euo pipefail
build_dir=${1:-build}
cli="$build_dir/cli/quorvane-cli"
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-$(cd "$here/.." && pwd)/samples}
mkdir -p "$out"
rm -f "$out"/b?????.30[12]
station=(--station "Quorvane Hill" --latitude 46.8 --longitude -9.8 --pressure 845)
"$cli" simulate --instrument 301 --model mkiii --date 2024-06-20 "${station[@]}" --ozone 318 --so2 1 --seed 11 --output "$out"
"$cli" simulate --instrument 302 --model mkiv --date 2024-06-20 "${station[@]}" --ozone 318 --so2 1 --seed 12 \
  --etc-offset 15 20 --output "$out"
"$cli" simulate --instrument 301 --model mkiii --date 2024-06-21 "${station[@]}" \
  --ozone-profile "$here/sample-ozone-profile.txt" --so2 0.5 --seed 21 --output "$out"
"$cli" simulate --instrument 302 --model mkiv --date 2024-06-21 "${station[@]}" \
  --ozone-profile "$here/sample-ozone-profile.txt" --so2 0.5 --seed 22 --etc-offset 15 20 --output "$out"
