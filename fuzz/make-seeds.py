#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the fuzzers' seed corpus into fuzz/corpus/: small excerpts of the simulated sample days
(samples/, the project's own simulator output) and inputs shaped like the test fixtures. Run it
from the repository's root after the sample days or the fixtures change:  python3 fuzz/make-seeds.py
"""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")

# Option bits of the B-file fuzzer's first byte (see BFileFuzzer.cpp).
APPLY_SL, AEROSOL, TEMPERATURE = 0x01, 0x02, 0x04


def write(harness, name, data):
    directory = os.path.join(CORPUS, harness)
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, name), "wb") as out:
        out.write(data)


def records(path):
    with open(path, "rb") as f:
        return [line + b"\n" for line in f.read().split(b"\n") if line]


def kind(record):
    return record.split(b"\r", 1)[0].lower()


def excerpt(path):
    """The day header, the instrument blocks, the first comments and mercury test, and the first
    block of every observation kind with its summary line."""
    lines = records(path)
    kept, blocks_seen, i = [], set(), 0
    while i < len(lines):
        k = kind(lines[i])
        if k in (b"ds", b"zs", b"sl"):
            j = i
            while j < len(lines) and kind(lines[j]) == k:
                j += 1
            if k not in blocks_seen and j < len(lines) and kind(lines[j]) == b"summary":
                blocks_seen.add(k)
                kept += lines[i:j + 1]
            i = j + 1
            continue
        if k in (b"version=2", b"inst", b"disp", b"zeni") or (k in (b"co", b"hg") and sum(
                kind(r) == k for r in kept) < 2):
            kept.append(lines[i])
        i += 1
    return b"".join(kept) + b"\x1a"


def rec(*fields):
    return "\r".join(fields).encode() + b"\r\n"


def obs(kind_, minutes, ratios=True):
    text = kind_ + "\ra\r0\r " + minutes + "\r0\r6\r20\r 26\r 20\r 140\r 181\r 1453\r 8915\r 19616\r"
    if ratios:
        text += "rat\r 13409.05\r 14166.7\r 6382.375\r 1965.867\r"
    return text.encode() + b"\r\n"


def summary(kind_):
    return rec("summary", "05:50:22", "JUN ", "20/", "19", " 83.041", " 6.91", " 18", kind_, " 0", " 20444",
               " 14305", " 6343", " 1921", " 14297", " 7868", "-37.3", " 266.4", " 4091", " 179", " 32", " 28",
               " 4164", " 206", " 19", " 13.7")


def block(kind_, count, first=349.0):
    return b"".join(obs(kind_, "%.2f" % (first + 1.5 * i)) for i in range(count)) + summary(kind_)


HEADER = rec("version=2", "dh", "20", "06", "19", "El Arenosillo", " 37.1 ", " 6.73 ", " 2.91", "pr", "1000")


def fixture_kinds():
    """fm, db, ls, fz and fl blocks, an hn test and an Umkehr record."""
    fz = obs("fz", "100", False) + obs("fz", "101") + obs("fz", "102") + obs("fz", "103") + summary("fz")
    fl = obs("fl", "120", False) + obs("fl", "121") + obs("fl", "122") + obs("fl", "123") + summary("fl")
    return (HEADER + block("fm", 5) + block("db", 5) + block("ls", 5) + fz + fl +
            rec("hn", "10:30:30", "1", "2", "300", "4", "25") + rec("um", "10:40:00", "1", "2", "3", "4"))


def fixture_scans(sample_path):
    """The sample's instrument blocks, a sun scan between its comments, a mercury test, an hp scan
    with its hp record, and a coeffile block."""
    instrument = b"".join(r for r in records(sample_path) if kind(r) in (b"inst", b"disp", b"zeni"))
    scan = rec("co", "17:21:27", "sc: start  290 310 5 20 06 19")
    scan += b"".join(rec("sc", "a", "64", " 1041.9", "0", "6", "10", " 312", " 29", " 36148", " 114102",
                         " 335430", " 506672", " 494838", "rat", " 1", " 2", " 3", " 4")[:-3] + b"\r\n"
                     for _ in range(10))
    scan += rec("co", "17:32:09", "sc: end   32  2.275001    1      914")
    hpscan = ("hpscan\r00:37:42\r\r" + "".join(" %d\r %d\r" % (i, 10 * i) for i in range(17)) + "\r\n").encode()
    numbers = "".join(" %d\r" % (290 if i == 13 else i) for i in range(1, 23))
    coeffile = ("coeffile\r" + numbers + "\r\n2855.4\r0.077\r-7.4e-07\r2895.2\r0.076\r-7.5e-07\r2932.0\r0.075\r"
                "-7.5e-07\r2966.0\r0.074\r-7.5e-07\r2998.0\r0.073\r-7.6e-07\r 2\r\n").encode()
    return (HEADER + instrument + scan + rec("hg", "17:33:00", " .9913", " 914.7738", " 915", " 31515", " 24") +
            hpscan + rec("hp", "00:38:34", " .99", " 211626.5", " 61.2", " 19") + coeffile + block("ds", 5, 600))


def icf_from_sample(sample_path):
    """The 51 values of an ICF from the instrument block the sample day carries (inst: lines 1-22,
    the model word of line 23, lines 24-50), line 51 and the date line."""
    inst = next(r for r in records(sample_path) if kind(r) == b"inst").split(b"\r")
    values = [v.strip() for v in inst[1:51]] + [b"0"]
    return b"\n".join(values) + b"\nJune 20/2024\n"


def dispersion_from_sample(sample_path):
    disp = next(r for r in records(sample_path) if kind(r) == b"disp").split(b"\r")[1:37]
    return b"\n".join(v.strip() for v in disp) + b"\n"


def zenith_from_sample(sample_path):
    zeni = next(r for r in records(sample_path) if kind(r) == b"zeni").split(b"\r")[1:10]
    return b"\n".join(v.strip() for v in zeni) + b"\n"


def slit_widths(three_per_row):
    rows = []
    for slit in range(12):
        rows.append("%.4f %.3e" % (10.9 + 0.1 * (slit % 6), 1.5e-4) + (" %.3e" % -2e-8 if three_per_row else ""))
    return ("\n".join(rows) + "\n").encode()


def etc(extended):
    text = "0\n3120\n3215\n3315\n3402\n3480\n"
    if extended:
        text += "extended\n" + "\n".join(str(3100 + 10 * i) for i in range(30)) + "\n"
    return text.encode()


def actual_af():
    numbers = ["0", "0"]
    for f in range(6):
        numbers += ["1", "2", "3"]
        for j in range(6):
            numbers += [str(5000 * f + 10 * j), "0"]
    return (" ".join(numbers) + "\n").encode()


def uv_header(type_, date):
    return (type_ + "\rIntegration time is 0.2294 seconds per sample\rdt  2.7E-08 \rcy 1\rdh\r" + date +
            "\rIzana\r 28.3081\r 16.4992\r 2.804185\rpr\r770dark\r 1.25 \r\n").encode()


def uv_rows(count, first_minute, step):
    return b"".join((" %.2f \r %d \r %d\r %.2f \r\n" % (first_minute + i * step, 2900 + 5 * i, 562 + 66 * i,
                                                       4.25 + i)).encode() for i in range(count))


SETTINGS = """[Options]
Recalculate=1
ApplySL=1
CalculateAerosol=1
MaxStd=250
MaxMu=3500
Tolerance=10
UseND=63
ReferenceInstrN=017
[Instruments]
NumberOfInstruments=3
Index001=017
Index002=185
Index003=017
[017]
ndETC1=0
ndETC2=5
Colour=255
Symbol=1
LineOld=0
LineNew=2
NumberOfCalibrations=2
[Instrument#017Calibration001]
StartingDateStr=March 1, 2019
StartingDate=43525
CalR5=170
CalR6=700
NewO3ETC=0
NewSO2ETC=0
IcfFile=/data/icf06019.017
DcfFile=---
DwlFile=---
ZsFile=---
UvResFile=---
EtcFile=---
TimeCorrection=0
AfFile=--
[Instrument#017Calibration002]
StartingDate=43617.4166666667
CalR5=172
CalR6=705
NewO3ETC=3120
IcfFile=/data/icf15219.017
[185]
NumberOfCalibrations=1
[Instrument#185Calibration001]
StartingDate=43466
IcfFile=/data/ICF04518.185
"""


def main():
    sample_301 = os.path.join(ROOT, "samples", "b17224.301")
    sample_302 = os.path.join(ROOT, "samples", "b17224.302")
    write("bfile", "sample-301", bytes([APPLY_SL]) + excerpt(sample_301))
    write("bfile", "sample-302", bytes([APPLY_SL | AEROSOL | TEMPERATURE]) + excerpt(sample_302))
    write("bfile", "other-kinds", bytes([0]) + fixture_kinds())
    write("bfile", "scans", bytes([0]) + fixture_scans(sample_301))

    icf = icf_from_sample(sample_301)
    dcf, zc = dispersion_from_sample(sample_301), zenith_from_sample(sample_301)
    write("constant-files", "three-per-row", icf + dcf + slit_widths(True) + zc + etc(False) + actual_af())
    write("constant-files", "two-per-row-extended", icf_from_sample(sample_302) + dispersion_from_sample(sample_302) +
          slit_widths(False) + zenith_from_sample(sample_302) + etc(True) + actual_af())

    write("uv-file", "two-scans", uv_header("uv", "25\r06\r19") + uv_rows(8, 600, 0.04) + b"dark\r 15.4 \r\n" +
          uv_rows(8, 603, 0.04) + b"end\r\n" + uv_header("ux", "25\r06\r19") + uv_rows(10, 700, 0.05) +
          b"end\r\n\x1a")
    write("settings", "database", SETTINGS.encode())


if __name__ == "__main__":
    main()
