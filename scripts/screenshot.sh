#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures of the main window's pages and of the options dialog for the manual: the desktop program
# processes the sample days offscreen (recalculated, with aerosol and ozone temperature, the
# calibration transfer from instrument 301, the Langley regressions and the lamp temperature page)
# and its snapshot pictures replace docs/screenshots/*.png. The program runs in a fresh temporary
# folder, with the sample days copied there, its own settings file and that folder as home, so no
# path of the build tree or of the developer's machine shows in the pictures. The Messages page is
# pictured after a run of its own, with files that fail.
set -euo pipefail
build_dir=${1:-build}
build_path=$(cd "$build_dir" && pwd)
samples_path=$(cd samples && pwd)
docs_path=$(pwd)/docs
# /var/tmp, where nothing else usually lies, so the directory tree shows only the system folders.
work=$(mktemp -d "${SCREENSHOT_TMPDIR:-/var/tmp}/quorvane.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/samples" "$work/output"
cp "$samples_path"/b* "$work/samples/"
quorvane() { (cd "$work" && HOME="$work" XDG_CONFIG_HOME="$work/.config" QT_QPA_PLATFORM=offscreen \
  "$build_path/gui/quorvane" "$@"); }
quorvane --settings Quorvane.ini \
  --set Recalculate=1 --set CalculateAerosol=1 --set CalculateTemperature=1 \
  --set TransferCalibration=1 --set ReferenceInstrN=301 --set ETCs=1 --set sl_tc=1 \
  --set SameOutputDirectory=0 --set OutputDir="$work/output" \
  --snapshot snapshot samples
# The options dialog once more with a small database: instrument 302 with two calibrations whose
# ICF and ETC files are the ones the calibration transfer writes (named relative to the work folder,
# as a station would keep them beside its settings).
mkdir -p "$work/constants"
(cd "$work" && HOME="$work" "$build_path/cli/quorvane-cli" --settings Database.ini --set TransferCalibration=1 \
  --set ReferenceInstrN=301 process --quiet --save-constants constants samples >/dev/null)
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
IcfFile=constants/ICF17324.302
[Instrument#302Calibration002]
StartingDate=45464.5
CalR5=515
CalR6=1192
IcfFile=constants/ICF17324.302
EtcFile=constants/ETC17324.302
INI
quorvane --settings Database.ini --set TransferCalibration=1 --set ReferenceInstrN=301 --snapshot options
# The Messages page after a run that has something to tell: the days of 302 with that database and
# aerosol on but no cross-section tables, a day cut off in its middle and an empty file named like a
# B-file.
mkdir -p "$work/transfer" "$work/no-xsec"
cp "$work"/samples/b*.302 "$work/transfer/"
head -c 60000 "$work/samples/b17324.302" > "$work/transfer/b17424.302"
: > "$work/transfer/b17524.302"
quorvane --settings Database.ini --set Recalculate=1 --set CalculateAerosol=1 \
  --set CrossSectionDir="$work/no-xsec" --set SameOutputDirectory=0 --set OutputDir="$work/output" \
  --snapshot messages transfer 2>/dev/null || true
mkdir -p "$docs_path/screenshots"
# The window's pictures are replaced whole; the campaign report's picture is not the window's and stays.
find "$docs_path/screenshots" -maxdepth 1 -name '*.png' ! -name 'report.png' -delete
cp "$work"/snapshot/*.png "$docs_path/screenshots/"
cp "$work"/options/options-*.png "$docs_path/screenshots/"
cp "$work"/messages/messages.png "$docs_path/screenshots/"
ls "$docs_path/screenshots"
