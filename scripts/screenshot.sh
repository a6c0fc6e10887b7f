#!/usr/bin/env bash
# Pictures of the main window's pages for the manual: the desktop program processes the sample days
# offscreen (recalculated, with the calibration transfer from instrument 301) and its snapshot
# pictures replace docs/screenshots/*.png.
set -euo pipefail
build_dir=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen "$build_dir/gui/quorvane" --settings "$work/Quorvane.ini" \
  --set Recalculate=1 --set TransferCalibration=1 --set ReferenceInstrN=301 \
  --set SameOutputDirectory=0 --set OutputDir="$work" \
  --set RememberWinSize=1 --set WinWidth=1000 --set WinHeight=640 \
  --snapshot "$work/snapshot" samples
mkdir -p docs/screenshots
rm -f docs/screenshots/*.png
cp "$work"/snapshot/*.png docs/screenshots/
ls docs/screenshots
