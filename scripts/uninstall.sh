#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Removes what `make install` installed (the build's install_manifest.txt, below DESTDIR when set),
# then the directories of Quorvane's own that this leaves empty (share/quorvane/xsec, share/doc/quorvane...).
# Usage: uninstall.sh BUILD_DIR
set -euo pipefail
manifest=$1/install_manifest.txt
[ -f "$manifest" ] || { echo "Nothing was installed from $1" >&2; exit 1; }
files=$(sed -e "s|^|${DESTDIR:-}|" -e '$a\' "$manifest")
xargs -r -d '\n' rm -fv <<<"$files"
# Each file's directories up to the one named quorvane, deepest first.
awk -F/ '{
  top = 0
  for (i = 1; i < NF; i++) if ($i == "quorvane") top = i
  for (i = NF - 1; top && i >= top; i--) {
    path = $1
    for (j = 2; j <= i; j++) path = path "/" $j
    print path
  }
}' <<<"$files" | sort -ru | xargs -r -d '\n' rmdir --ignore-fail-on-non-empty
