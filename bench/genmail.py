#!/usr/bin/env python3
"""Writes a captured mail file holding N AKs to standard output.

The AKs come from a handful of senders; every tenth AK is a repeat of an
earlier one, and a few have a pilot line broken inside its quotes or two data
lines glued together, as mail transport leaves them. Texts are Shift-JIS.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
import aklines  # noqa: E402

SENDERS = ["TARO YAMADA", "HANAKO", "ＪＩＲＯ", "SABURO", "ＫＥＩ"]
PILOTS = ["ケイ", "ジョウ", "ゲン", "ミナ", "ロウ", "サキ"]


def ak_lines(n, pilot):
    return aklines.ak_lines("AK%06d" % n, pilot, "ブレイド%d" % (n % 100), value=10000 + n % 5000)


def damage(lines, n):
    if n % 97 == 5:  # the pilot broken inside its quotes
        pilot = lines[4]
        lines[4:5] = [pilot[:3] + "\n", pilot[3:]]
    elif n % 89 == 7:  # a number glued to the next line's quoted text
        for k in range(5, len(lines) - 1):
            if lines[k][-2].isdigit() and lines[k + 1][0] == '"':
                lines[k:k + 2] = [lines[k][:-1] + lines[k + 1]]
                break
    return lines


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 2000
    out = ["Captured mail\n"]
    for n in range(1, count + 1):
        sender = SENDERS[n % len(SENDERS)]
        date = "%02d/%02d/%02d %02d:%02d" % (95 + n // 4000, 1 + n // 400 % 12, 1 + n // 16 % 28, n // 60 % 24, n % 60)
        out.append(("%04d %s" % (n % 10000, date)).ljust(40) + sender + "\n")
        out.append("My AK, sent again.\n" if n % 10 == 0 else "Here is my AK.\n")
        ident = n - 7 if n % 10 == 0 and n > 7 else n  # every tenth a repeat
        out.extend(damage(ak_lines(ident, PILOTS[ident % len(PILOTS)]), n))
        out.append("\n")
    sys.stdout.buffer.write("".join(out).encode("cp932"))


if __name__ == "__main__":
    main()
