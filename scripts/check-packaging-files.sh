#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the files that make Quorvane an installed program: the desktop entry and the AppStream
# metadata validate, the copyright file and the metadata name the licence, the manual pages format
# without warnings and name every command and long option the two programs take, and the changelog
# and the metadata know the release being built.
# Usage: check-packaging-files.sh VERSION QUORVANE_CLI QUORVANE
set -euo pipefail
version=$1 cli=$2 gui=$3
here=$(cd "$(dirname "$0")/../packaging" && pwd)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

complaints=$(desktop-file-validate "$here/quorvane.desktop" 2>&1 | grep -v ': hint: ' || true)
[ -z "$complaints" ] || fail "desktop entry: $complaints"
appstreamcli validate --no-net "$here/org.quorvane.quorvane.metainfo.xml" >/dev/null ||
  fail "AppStream metadata: $(appstreamcli validate --no-net "$here/org.quorvane.quorvane.metainfo.xml" 2>&1)"

# The licence: the GPL's text as Debian ships it, named in the machine-readable copyright file and
# in the AppStream metadata.
cmp -s "$here/../LICENSE" /usr/share/common-licenses/GPL-3 ||
  fail "LICENSE is not the text of /usr/share/common-licenses/GPL-3"
"$here/../scripts/check-copyright.py" "$here/debian/copyright" || fail "debian/copyright (above)"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$here/org.quorvane.quorvane.metainfo.xml" ||
  fail "org.quorvane.quorvane.metainfo.xml does not name GPL-3.0-or-later as project_license"

grep -q "<release version=\"$version\"" "$here/org.quorvane.quorvane.metainfo.xml" ||
  fail "org.quorvane.quorvane.metainfo.xml has no <release> for $version"
head -n1 "$here/debian/changelog" | grep -q "^quorvane ($version) " ||
  fail "debian/changelog does not start with an entry for $version"

for page in "$here"/man/*.1; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

# The words of a manual page as a reader sees them: hyphen escapes and font changes removed.
page_text() { sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$here/man/$1"; }
# Long options in a help text.
long_options() { grep -oE -- '(^|[ ,])--[a-z0-9][a-z0-9-]*' | sed 's/^[ ,]*//' | sort -u; }
# The subcommands a CLI11 help text lists.
subcommands() { sed -n '/^Subcommands:/,/^$/p' | sed -n 's/^  \([a-z][a-z0-9-]*\) .*/\1/p'; }

check_page() {  # page, help text, what
  local text
  text=$(page_text "$1")
  while read -r option; do
    [ -z "$option" ] && continue
    grep -qF -- "$option" <<<"$text" || fail "$1 does not mention $option of $3; document it there"
  done < <(long_options <<<"$2")
}

cli_help=$("$cli" --help)
check_page quorvane-cli.1 "$cli_help" "quorvane-cli"
for command in $(subcommands <<<"$cli_help"); do
  grep -qE -- "(^|[^-])$command( |\$)" <<<"$(page_text quorvane-cli.1)" ||
    fail "quorvane-cli.1 does not describe the command $command"
  help=$("$cli" "$command" --help)
  check_page quorvane-cli.1 "$help" "quorvane-cli $command"
  for sub in $(subcommands <<<"$help"); do
    grep -qF -- "$command $sub" <<<"$(page_text quorvane-cli.1)" ||
      fail "quorvane-cli.1 does not describe the command $command $sub"
    check_page quorvane-cli.1 "$("$cli" "$command" "$sub" --help)" "quorvane-cli $command $sub"
  done
done
check_page quorvane.1 "$("$gui" --help 2>/dev/null)" "quorvane"

if [ "$failures" -ne 0 ]; then
  echo "$failures packaging check(s) failed" >&2
  exit 1
fi
echo "packaging files valid"
