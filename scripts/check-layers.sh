#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the core's folders form a layered graph: no two folders include each other through
# any chain, and the core includes nothing of Qt, gui/ or cli/.
# Usage: check-layers.sh [CORE_DIR]   (default: core/ beside this script's folder)
set -euo pipefail
core="${1:-$(dirname "$0")/../core}"
cd "$core"

status=0

# The core stays plain C++: no Qt headers, no front-end folders.
forbidden=$(grep -rnE '^\s*#\s*include\s*[<"](Q[A-Za-z]*|qcustomplot\.h|gui/|cli/)' --include='*.h' --include='*.cpp' . || true)
if [ -n "$forbidden" ]; then
  echo "The core includes Qt or a front end:"
  echo "$forbidden"
  status=1
fi

# One edge "from to" per folder that includes another folder's header.
edges=$(
  for dir in */; do
    dir=${dir%/}
    grep -rhoE '^\s*#\s*include\s*"[a-z_]+/' --include='*.h' --include='*.cpp' "$dir" |
      sed -E 's/.*"([a-z_]+)\//\1/' | sort -u |
      while read -r target; do
        if [ "$target" != "$dir" ]; then echo "$dir $target"; fi
      done
  done
)

# tsort reports every cycle of the graph; a layered graph has none.
if ! cycles=$(printf '%s\n' "$edges" | tsort 2>&1 >/dev/null) || [ -n "$cycles" ]; then
  echo "Core folders include each other in a cycle:"
  echo "$cycles" | sed -n 's/^tsort: //p'
  echo "Folder includes:"
  printf '  %s\n' "$edges"
  status=1
fi

if [ "$status" -eq 0 ]; then
  echo "Core folders are layered: $(printf '%s\n' "$edges" | wc -l) folder includes, no cycle, no Qt."
fi
exit "$status"
