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
# ICF and ETC files are the ones the calibration transfer writes (named relative to the work folder,
# as a station would keep them beside its settings).
mkdir -p "$work/constants"
"$build_dir/cli/quorvane-cli" --settings "$work/Database.ini" --set TransferCalibration=1 \
  --set ReferenceInstrN=301 process --quiet --save-constants "$work/constants" samples >/dev/null
cat > "$work/Database.ini" <<'INI'
[Instruments]
NumberOfInstruments=1
Index001=302
[302]
Colour=12611584
Symbol=1
NumberOfCalibrations=2
[Instrument#302Calibration001]
StartingDate=45097
CalR5=520
CalR6=1180
IcfFile=constants/icf17324.302
[Instrument#302Calibration002]
StartingDate=45464.5
CalR5=515
CalR6=1192
IcfFile=constants/icf17324.302
EtcFile=constants/etc17324.302
INI
build_path=$(cd "$build_dir" && pwd)
(cd "$work" && QT_QPA_PLATFORM=offscreen "$build_path/gui/quorvane" --settings Database.ini \
  --set TransferCalibration=1 --set ReferenceInstrN=301 --snapshot options)
mkdir -p docs/screenshots
rm -f docs/screenshots/*.png
cp "$work"/snapshot/*.png docs/screenshots/
cp "$work"/options/options-*.png docs/screenshots/
ls docs/screenshots
