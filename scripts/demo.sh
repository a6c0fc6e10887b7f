#!/usr/bin/env bash
# Processes the bundled sample days with the command-line front end, writes the result files into
# demo-output/ and prints the results table.
set -euo pipefail
build_dir=${1:-build}
cli="$build_dir/cli/quorvane-cli"
"$cli" --version
mkdir -p demo-output
# The samples are committed; regenerate them only when they are missing.
if ! ls samples/b?????.* >/dev/null 2>&1; then
  bash scripts/make-samples.sh "$build_dir"
fi
if "$cli" --help | grep -q '^ *process'; then
  # Recalculate: evaluate the records again instead of taking the instrument's summaries.
  "$cli" --settings demo-output/Quorvane.ini --set Recalculate=1 process --output demo-output samples
else
  echo "The processing command is not built yet; showing the options in force instead."
  "$cli" --settings demo-output/Quorvane.ini options
fi
