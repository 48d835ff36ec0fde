#!/usr/bin/env python3
"""Writes to standard output a captured mail whose AKs carry IDs that Windows
refuses as file names (devices, characters it forbids, a dot or a blank at
the end), and one it takes, each behind a header line of its own. Shift-JIS,
but the IDs are ASCII: a Japanese file name is spelled apart on the two
hosts under LANG=C.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import aklines  # noqa: E402

IDS = ["CON", "nul.txt", "AUX", "PRN", "COM1", "LPT9", "CONIN$", "CONOUT$",
       "A<B>C", "A|B?C*D", "AB.", "CD ", "COM2. ", "COM3:", "AK000001"]

out = []
for n, ident in enumerate(IDS):
    out.append(("0012 95/03/%02d 21:%02d" % (n + 1, n)).ljust(40) + "TARO\n")
    out.extend(aklines.ak_lines(ident, "ケイ", "ブレイド"))
    out.append("\n")
sys.stdout.buffer.write("".join(out).encode("cp932"))
