#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/check-copyright.py passes the package's copyright file and rejects copyright files that do
# not name the licence soundly: each case is a file and the fault the check must report (or "sound").
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check=$root/scripts/check-copyright.py
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

header='Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Quorvane
'
gpl_text='License: GPL-3.0-or-later
 This program is free software, version 3 of the License or any later version.
 .
 On Debian systems the licence is in "/usr/share/common-licenses/GPL-3".
'
expect() {  # case name, expected fault ("sound" when none), file content
  local name=$1 expected=$2 status=0
  printf '%s' "$3" >"$scratch/$name"
  "$check" "$scratch/$name" 2>"$scratch/$name.err" || status=$?
  if [ "$expected" = sound ]; then
    [ "$status" -eq 0 ] || { echo "FAIL: $name rejected: $(cat "$scratch/$name.err")"; failures=$((failures + 1)); }
  elif [ "$status" -ne 1 ] || ! grep -qF -- "$expected" "$scratch/$name.err"; then
    echo "FAIL: $name: status $status, expected \"$expected\" in: $(cat "$scratch/$name.err")"
    failures=$((failures + 1))
  fi
}

expect packaged sound "$(cat "$root/packaging/debian/copyright")"
expect free-text 'is not a machine-readable copyright file' 'Quorvane: processing of B-files.

Copyright (C) 2026 The Quorvane developers

Licence: all rights are reserved.
'
expect other-format "not 'https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'" \
  "$(sed 's|copyright-format/1.0/|copyright-format/0.9/|' <<<"$header")

Files: *
Copyright: 2026 The Quorvane developers
License: GPL-3.0-or-later

$gpl_text"
expect no-catch-all 'has no "Files: *" paragraph' "$header
Files: core/*
Copyright: 2026 The Quorvane developers
License: GPL-3.0-or-later

$gpl_text"
# The licence of the metadata paragraph is right; the catch-all one is not the project's.
expect wrong-licence "\"Files: *\" names 'GPL-2.0-or-later', not GPL-3.0-or-later" "$header
Files: *
Copyright: 2026 The Quorvane developers
License: GPL-2.0-or-later
 On Debian systems the licence is in \"/usr/share/common-licenses/GPL-2\".

Files: packaging/*.metainfo.xml
Copyright: 2026 The Quorvane developers
License: GPL-3.0-or-later

$gpl_text"
expect licence-without-text 'no text of the licence CC0-1.0 (named for packaging/x.xml)' "$header
Files: *
Copyright: 2026 The Quorvane developers
License: GPL-3.0-or-later

Files: packaging/x.xml
Copyright: 2026 The Quorvane developers
License: CC0-1.0

$gpl_text"
expect text-without-pointer 'does not point to /usr/share/common-licenses/GPL-3' "$header
Files: *
Copyright: 2026 The Quorvane developers
License: GPL-3.0-or-later
 This program is free software, version 3 of the License or any later version.
"

if [ "$failures" -ne 0 ]; then
  echo "$failures copyright check case(s) failed"
  exit 1
fi
echo "copyright check: all cases as expected"
