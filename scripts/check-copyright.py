#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a Debian copyright file of Quorvane: it is in the machine-readable format (DEP-5, version
1.0), its catch-all "Files: *" paragraph names Quorvane's licence, every licence a Files paragraph
names has its text, in the paragraph or in a License paragraph of its own, and the text of
Quorvane's licence points to the copy Debian ships in /usr/share/common-licenses.

Usage: check-copyright.py FILE    (exit status 0 when the file is sound, 1 with the faults listed)
Needs python3-debian; run with Debian's /usr/bin/python3."""

import re
import sys

from debian import copyright as dep5

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
LICENCE = "GPL-3.0-or-later"
LICENCE_FILE = "/usr/share/common-licenses/GPL-3"


def licence_names(synopsis):
    """The licences of an expression such as "GPL-3.0-or-later or MIT"."""
    return [name for name in re.split(r"\s+(?:and|or)\s+", synopsis.strip()) if name]


def faults_of(path):
    try:
        with open(path, encoding="utf-8") as stream:
            document = dep5.Copyright(stream, strict=True)
    except (OSError, UnicodeDecodeError, dep5.Error, ValueError) as error:
        return [f"{path} is not a machine-readable copyright file: {error}"]

    faults = []
    if document.header.format != FORMAT:
        faults.append(f"{path}: Format is {document.header.format!r}, not {FORMAT!r}")
    if not document.header.upstream_name:
        faults.append(f"{path}: the header names no Upstream-Name")

    catch_all = [p for p in document.all_files_paragraphs() if "*" in p.files]
    if not catch_all:
        faults.append(f"{path} has no \"Files: *\" paragraph")
    for paragraph in catch_all:
        if paragraph.license is None or paragraph.license.synopsis != LICENCE:
            named = paragraph.license.synopsis if paragraph.license else "no licence"
            faults.append(f"{path}: \"Files: *\" names {named!r}, not {LICENCE}")
        if not (paragraph.copyright or "").strip():
            faults.append(f"{path}: \"Files: *\" has no Copyright")

    texts = {p.license.synopsis: p.license.text for p in document.all_license_paragraphs()}
    for paragraph in document.all_files_paragraphs():
        if paragraph.license is None:
            faults.append(f"{path}: the paragraph of {' '.join(paragraph.files)} names no licence")
            continue
        if paragraph.license.text.strip():
            texts.setdefault(paragraph.license.synopsis, paragraph.license.text)
            continue
        for name in licence_names(paragraph.license.synopsis):
            if not texts.get(name, "").strip():
                faults.append(f"{path}: no text of the licence {name} "
                              f"(named for {' '.join(paragraph.files)})")

    if LICENCE_FILE not in texts.get(LICENCE, LICENCE_FILE):
        faults.append(f"{path}: the text of {LICENCE} does not point to {LICENCE_FILE}")
    return faults


def main(arguments):
    if len(arguments) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    faults = faults_of(arguments[0])
    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
