#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Quorvane builds and tests with, when any is missing.
# Idempotent: does nothing when everything is present. Works as root, uses sudo otherwise.
#
#   install-deps.sh          everything: the window, the tests, the package checks, fuzzing
#   install-deps.sh core     only what the core and quorvane-cli need to build (make demo)
set -euo pipefail

# The core library and quorvane-cli.
core_packages=(
  g++ cmake ninja-build make pkg-config
  libnewmat10-dev libsimpleini-dev libcli11-dev
)
# The window, the tests and benchmarks, the package and its checks, fuzzing.
more_packages=(
  qt6-base-dev libqcustomplot-dev libqcustomplot2.1-qt6
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  dpkg-dev file lintian desktop-file-utils appstream man-db python3-debian
  time
  # make fuzz: clang with libFuzzer and the sanitizer runtimes, llvm-symbolizer for the reports
  clang-14 libclang-rt-14-dev llvm-14
)

case ${1:-all} in
  core) packages=("${core_packages[@]}") ;;
  all) packages=("${core_packages[@]}" "${more_packages[@]}") ;;
  *) echo "usage: install-deps.sh [core|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
