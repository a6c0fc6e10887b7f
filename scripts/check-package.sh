#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package `make package` built: its file list, its computed dependencies, its
# copyright file, lintian, and that the programs run from the unpacked package with a fresh home
# directory, find the installed cross-section directory beside themselves, and write nothing below
# the prefix.
# Usage: check-package.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/quorvane_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $deb (make package builds it)" >&2; exit 1; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The file list: programs, desktop entry, icon, metadata, manual pages, every page and screenshot of
# the manual in the sources, the copyright and changelog, the cross-section directory.
listing=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
required=(
  /usr/bin/quorvane /usr/bin/quorvane-cli
  /usr/share/applications/quorvane.desktop
  /usr/share/icons/hicolor/scalable/apps/quorvane.svg
  /usr/share/metainfo/org.quorvane.quorvane.metainfo.xml
  /usr/share/man/man1/quorvane.1.gz /usr/share/man/man1/quorvane-cli.1.gz
  /usr/share/doc/quorvane/copyright /usr/share/doc/quorvane/changelog.gz
  /usr/share/quorvane/xsec/README
)
while IFS= read -r page; do
  required+=("/usr/share/doc/quorvane/${page#"$root"/docs/}")
done < <(find "$root/docs" -type f \( -name '*.html' -o -name '*.css' -o -name '*.png' \) | sort)
for path in "${required[@]}"; do
  grep -qxF -- "$path" <<<"$listing" || fail "the package lacks $path"
done
outside=$(grep -v '^/usr\(/\|$\)' <<<"$listing" | grep -vx '/' || true)
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"

# Dependencies computed from the shared libraries.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqcustomplot; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = science ] || fail "section is not science"

# lintian stays clean: errors and warnings fail; the informational tags are not shown.
if ! lintian --fail-on error,warning --allow-root --tag-display-limit 0 "$deb"; then
  fail "lintian reports errors or warnings"
fi

# Run the unpacked programs with a fresh home; the unpacked tree must not change.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
# The copyright file as installed names the licence in the machine-readable format.
"$root/scripts/check-copyright.py" "$scratch/root/usr/share/doc/quorvane/copyright" ||
  fail "the package's copyright file (above)"
state() { (cd "$scratch/root" && find . -printf '%p %s %T@ %m\n' | sort); }
state >"$scratch/before"
prefix=$scratch/root/usr
mkdir -p "$scratch/home" "$scratch/work"
cp "$root"/samples/* "$scratch/work/"
(
  cd "$scratch/work"
  env -i PATH=/usr/bin:/bin HOME="$scratch/home" QT_QPA_PLATFORM=offscreen bash -c '
    set -euo pipefail
    prefix=$1 version=$2
    [[ $("$prefix/bin/quorvane-cli" --version) == "quorvane-cli $version"* ]] || { echo "quorvane-cli --version"; exit 1; }
    [[ $("$prefix/bin/quorvane" --version 2>/dev/null) == "Quorvane $version"* ]] || { echo "quorvane --version"; exit 1; }
    mkdir out out2
    "$prefix/bin/quorvane-cli" --set Recalculate=1 process --quiet --output out . >table.txt
    [ "$(wc -l <table.txt)" -eq 5 ] || { echo "process: expected a heading and 4 rows"; cat table.txt; exit 1; }
    # A database calibration with aerosol on asks for the cross sections; without tables the warning
    # names the directories searched: the per-user one, then the one beside the installed programs.
    cli=$prefix/bin/quorvane-cli
    mkdir constants
    "$cli" --set TransferCalibration=1 --set ReferenceInstrN=301 process --quiet --output out \
      --save-constants constants . >/dev/null
    "$cli" db add-instrument 302 >/dev/null
    "$cli" db add-calibration 302 --start "2024-06-01 00:00" --icf constants/icf17324.302 >/dev/null
    "$cli" --set Recalculate=1 --set CalculateAerosol=1 process --output out2 . >/dev/null 2>warnings.txt
    grep -qF "$HOME/.local/share/quorvane/xsec or $prefix/share/quorvane/xsec" warnings.txt ||
      { echo "cross sections not searched beside the installation:"; cat warnings.txt; exit 1; }
    [ -f "$HOME/.config/quorvane/Quorvane.ini" ] || { echo "the database was not saved in ~/.config"; exit 1; }
    # The window starts and keeps running until it is stopped.
    status=0
    timeout 5 "$prefix/bin/quorvane" >/dev/null 2>&1 || status=$?
    [ "$status" -eq 124 ] || { echo "quorvane ended by itself with status $status"; exit 1; }
  ' check "$prefix" "$version"
) || fail "the unpacked programs do not run as installed"
state >"$scratch/after"
diff -u "$scratch/before" "$scratch/after" >&2 || fail "running the programs changed the installed tree"

if [ "$failures" -ne 0 ]; then
  echo "$failures package check(s) failed" >&2
  exit 1
fi
echo "package $deb checked"
