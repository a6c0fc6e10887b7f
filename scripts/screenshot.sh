#!/usr/bin/env bash
# Pictures of the main window's pages and of the options dialog for the manual: the desktop program
# processes the sample days offscreen (recalculated, with the calibration transfer from instrument
# 301, the Langley regressions and the lamp temperature page) and its snapshot pictures replace
# docs/screenshots/*.png.
set -euo pipefail
build_dir=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen "$build_dir/gui/quorvane" --settings "$work/Quorvane.ini" \
  --set Recalculate=1 --set TransferCalibration=1 --set ReferenceInstrN=301 --set ETCs=1 --set sl_tc=1 \
  --set SameOutputDirectory=0 --set OutputDir="$work" \
  --set RememberWinSize=1 --set WinWidth=1000 --set WinHeight=640 \
  --snapshot "$work/snapshot" samples
# The options dialog once more with a small database: instrument 302 with two calibrations whose
# ICF and ETC files are the ones the calibration transfer writes.
cli="$build_dir/cli/quorvane-cli"
mkdir -p "$work/constants"
"$cli" --settings "$work/Database.ini" --set TransferCalibration=1 --set ReferenceInstrN=301 \
  process --quiet --save-constants "$work/constants" samples >/dev/null
"$cli" --settings "$work/Database.ini" db add-instrument 302 >/dev/null
"$cli" --settings "$work/Database.ini" db add-calibration 302 --start "2023-06-20 00:00" \
  --icf "$work/constants/icf17324.302" --r6 1180 --r5 520 >/dev/null
"$cli" --settings "$work/Database.ini" db add-calibration 302 --start "2024-06-21 12:00" \
  --icf "$work/constants/icf17324.302" --etc "$work/constants/etc17324.302" --r6 1192 --r5 515 >/dev/null
QT_QPA_PLATFORM=offscreen "$build_dir/gui/quorvane" --settings "$work/Database.ini" \
  --set TransferCalibration=1 --set ReferenceInstrN=301 --snapshot "$work/options"
mkdir -p docs/screenshots
rm -f docs/screenshots/*.png
cp "$work"/snapshot/*.png docs/screenshots/
cp "$work"/options/options-*.png docs/screenshots/
ls docs/screenshots
