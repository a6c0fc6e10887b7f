#!/usr/bin/env bash
# Processes the bundled sample days with the command-line front end and prints the results table.
set -euo pipefail
build_dir=${1:-build}
cli="$build_dir/cli/quorvane-cli"
"$cli" --version
if "$cli" --help | grep -q '^ *process'; then
  mkdir -p demo-output
  "$cli" --settings demo-output/Quorvane.ini process --output demo-output samples
else
  echo "The processing command is not built yet; showing the options in force instead."
  "$cli" --settings demo-output/Quorvane.ini options
fi
