#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Processes the bundled sample days with the command-line front end: writes the result files, the
# daily average files, the WOUDC TotalOzone files and the calibration transfer from instrument 301 to
# 302 into demo-output/, and prints the results table and the new constants.
set -euo pipefail
build_dir=${1:-build-demo}
cli="$build_dir/cli/quorvane-cli"
"$cli" --version
# The average files are always appended to: start from an empty output directory.
rm -rf demo-output
mkdir -p demo-output/constants
# The samples are committed; regenerate them only when they are missing.
if ! ls samples/b?????.* >/dev/null 2>&1; then
  bash scripts/make-samples.sh "$build_dir"
fi
# Station metadata for the WOUDC TotalOzone files of the two sample instruments.
mkdir -p demo-output/woudc
for instrument in 301 302; do
  "$cli" --settings demo-output/Quorvane.ini db woudc "$instrument" --agency "Quorvane Demo" \
    --station-id 999 --country CHE --height 1590 >/dev/null
done
# Recalculate: evaluate the records again instead of taking the instrument's summaries.
"$cli" --settings demo-output/Quorvane.ini \
  --set Recalculate=1 \
  --set SaveDsGraphFile=1 --set SaveZsGraphFile=1 --set SaveSLGraphFile=1 --set SaveHGGraphFile=1 \
  --set SaveOzoneAvgFile=1 --set SaveSlAvgFile=1 --set SaveHgAvgFile=1 \
  --set TransferCalibration=1 --set ReferenceInstrN=301 \
  process --output demo-output --save-constants demo-output/constants --woudc demo-output/woudc samples
echo
echo "Files written into demo-output/:"
ls demo-output demo-output/constants demo-output/woudc
