#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Proof that a change leaves every output as it was: builds quorvane-cli of commit REV in a
# temporary directory, runs that build and the current one on the real B-files of the shared corpus
# (and on the bundled sample days) with every result file, daily average file, log, Umkehr and
# unrecognised-lines file, the results table and the blocks CSV switched on, in several option
# settings, and compares everything the two wrote byte for byte.
#
#   scripts/compare-outputs.sh [--keep] REV [BUILD_DIR]
#
# BUILD_DIR (default build) holds the current build; its quorvane-cli is brought up to date first.
# QUORVANE_SHARED_DIR: where corpus/ and xsec/ are (default ../shared beside the repository).
# Exit status 0 when every output byte is the same, 1 when anything differs, 2 on a usage error.
# Everything happens in a temporary directory outside the repository; --keep leaves it there
# (it is always left when outputs differ, so they can be looked at).
set -euo pipefail

keep=0
if [ "${1:-}" = "--keep" ]; then
  keep=1
  shift
fi
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 [--keep] REV [BUILD_DIR]" >&2
  exit 2
fi
rev=$1
repo=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "$repo" && mkdir -p "${2:-build}" && cd "${2:-build}" && pwd)
shared_dir=$(cd "${QUORVANE_SHARED_DIR:-$repo/../shared}" 2>/dev/null && pwd || true)
corpus="$shared_dir/corpus"
if ! commit=$(git -C "$repo" rev-parse --verify --quiet "$rev^{commit}"); then
  echo "$0: $rev is not a commit" >&2
  exit 2
fi
if [ ! -d "$corpus/bfiles" ]; then
  echo "$0: no corpus in $corpus (set QUORVANE_SHARED_DIR)" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-compare.XXXXXX")
cleanup() { if [ "$keep" = 0 ]; then rm -rf "$work"; fi; }
trap cleanup EXIT
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-$(command -v ccache || true)}

# --- The two builds ---------------------------------------------------------------------------
echo "Building quorvane-cli of $rev (${commit:0:12}) in $work/rev ..."
mkdir -p "$work/rev/src"
git -C "$repo" archive "$commit" | tar -x -C "$work/rev/src"
cmake -S "$work/rev/src" -B "$work/rev/build" -G Ninja -DQUORVANE_CORE_ONLY=ON >"$work/rev/configure.log" 2>&1 ||
  { cat "$work/rev/configure.log" >&2; exit 2; }
# Paths relative to the temporary directory, so ccache finds the objects of an earlier comparison.
CCACHE_BASEDIR="$work" CCACHE_NOHASHDIR=1 cmake --build "$work/rev/build" --target quorvane-cli \
  >"$work/rev/build.log" 2>&1 ||
  { tail -40 "$work/rev/build.log" >&2; exit 2; }

echo "Building the current quorvane-cli in $build_dir ..."
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build_dir" -G Ninja >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; exit 2; }
fi
cmake --build "$build_dir" --target quorvane-cli >"$work/build.log" 2>&1 || { tail -40 "$work/build.log" >&2; exit 2; }

declare -A cli=([before]="$work/rev/build/cli/quorvane-cli" [after]="$build_dir/cli/quorvane-cli")

# --- The runs ---------------------------------------------------------------------------------
# Every output the process command can write.
all_outputs=(
  --set SaveDsGraphFile=1 --set SaveZsGraphFile=1 --set SaveSLGraphFile=1 --set SaveHGGraphFile=1
  --set SaveFmGraphFile=1 --set SaveCoGraphFile=1 --set fz=1 --set db=1 --set LS=1 --set Logs=1
  --set DhSum=1 --set SaveOzoneAvgFile=1 --set SaveSlAvgFile=1 --set SaveHgAvgFile=1 --set ETCs=1
  --set sl_tc=1 --set SaveUmkher=1 --set SaveUnrecognized=1
)
xsec=()
if [ -d "$shared_dir/xsec" ]; then xsec=(--set "CrossSectionDir=$shared_dir/xsec"); fi

campaign="$corpus/bfiles/are2019"
campaign_dirs=("$campaign/033" "$campaign/117" "$campaign/151" "$campaign/186")
izana_dirs=("$corpus/bfiles/izana/185" "$corpus/bfiles/atmoz/185")
constants185="$corpus/constants/eubrew-configs/185"

# run NAME SIDE [db COMMAND ...] -- OPTIONS... -- PATHS...: one process run of one build in
# $work/SIDE/NAME, with a settings file of its own (and the database built by the db commands).
run() {
  local name=$1 side=$2
  shift 2
  local dir="$work/$side/$name"
  mkdir -p "$dir/out" "$dir/constants"
  local exe=${cli[$side]}
  while [ "$1" = db ]; do
    shift
    local args=()
    while [ "$1" != ";" ]; do args+=("$1"); shift; done
    shift
    (cd "$dir" && "$exe" --settings Quorvane.ini db "${args[@]}" >>db.out 2>&1)
  done
  [ "$1" = -- ] && shift
  local options=()
  while [ "$1" != -- ]; do options+=("$1"); shift; done
  shift
  # Relative names inside the run directory, so messages read the same for both builds.
  (cd "$dir" && "$exe" --settings Quorvane.ini "${options[@]}" process --output out --table table.txt \
    --blocks blocks.csv --save-constants constants "$@" >stdout.txt 2>stderr.txt; echo "exit status $?" >status.txt)
}

both() { run "$1" before "${@:2}"; run "$1" after "${@:2}"; }

echo "Running both builds ..."
both campaign-as-written -- "${all_outputs[@]}" --set Recalculate=0 -- "${campaign_dirs[@]}"
both campaign-recalculated -- "${all_outputs[@]}" "${xsec[@]}" --set Recalculate=1 --set UVFiles=1 \
  --set CalculateAerosol=1 --set CalculateTemperature=1 --set TransferCalibration=1 --set ReferenceInstrN=186 \
  -- "${campaign_dirs[@]}"
both campaign-sl-corrected -- "${all_outputs[@]}" "${xsec[@]}" --set Recalculate=1 --set ApplySLcorrection=1 \
  --set UseNewWeightings=1 --set LimitTE=1 --set CSV=1 --set Append=1 --set DontSaveNumbers=1 \
  -- "${campaign_dirs[@]}"
both campaign-ds-only -- "${all_outputs[@]}" --set Recalculate=1 --set ReadDSOnly=1 --set nd2=0 -- "${campaign_dirs[@]}"
if [ -f "$constants185/ICF04518.185" ]; then
  both izana-database \
    db add-instrument 185 \; \
    db add-calibration 185 --start "2016-01-01 00:00" --icf "$constants185/ICF20511.185" \; \
    db add-calibration 185 --start "2018-10-01 00:00" --icf "$constants185/ICF04518.185" \
      --dcf "$constants185/dcf17818.185" --dwl "$constants185/dcf17818.185.dwl" --zs "$constants185/zsf17802.185" --etc "$constants185/etc04.185" \; \
    -- "${all_outputs[@]}" "${xsec[@]}" --set Recalculate=1 --set ApplySLcorrection=1 --set InterpolCal=1 \
    --set UVFiles=1 --set CalculateAerosol=1 --set CalculateTemperature=1 --set UseActualAF=1 \
    -- "${izana_dirs[@]}"
fi
both izana-carried -- "${all_outputs[@]}" --set Recalculate=1 --set UVFiles=1 -- "${izana_dirs[@]}"
if ls "$repo"/samples/b?????.* >/dev/null 2>&1; then
  both samples -- "${all_outputs[@]}" --set Recalculate=1 --set ApplySLcorrection=1 --set TransferCalibration=1 \
    --set ReferenceInstrN=301 -- "$repo/samples"
fi

# --- The comparison ---------------------------------------------------------------------------
files=$(cd "$work/before" && find . -type f | wc -l)
bytes=$(cd "$work/before" && find . -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
if diff -r --brief "$work/before" "$work/after" >"$work/differences.txt"; then
  runs=$(ls "$work/before" | wc -l)
  echo "Same: all $files output files ($bytes bytes) of $runs runs are byte for byte as with $rev (${commit:0:12})."
  exit 0
fi
keep=1
echo "DIFFERENT from $rev (${commit:0:12}): $(wc -l <"$work/differences.txt") of $files output files differ:"
head -40 "$work/differences.txt"
echo "Outputs left in $work (before/ and after/)."
exit 1
