#!/usr/bin/env python3
"""Writes the Japanese page's list of the messages on standard error in
Japanese (the subsection between its two marker comments) from po/ja.po:
each message as the Japanese catalogue gives it, a printf format as the
page shows every message, with the English it translates. The system's
own reasons (the words of the Windows build's errno table) are left out:
they stand for what the system says.

    python3 tools/jamessages.py [SOURCE-DIR]
Run it after po/ja.po changes; the manual test checks that the page holds
every Japanese message.
"""
import pathlib
import re
import sys

BEGIN = '.\\" The messages in Japanese: made by tools/jamessages.py from po/ja.po.\n'
END = '.\\" End of the messages in Japanese.\n'
SYSTEM = "src/platform/win32/messages.cpp"


def unquote(lines):
    text = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', lines))
    return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), text)


def entries(po):
    """(locations, msgid, msgstr) of each message of the catalogue."""
    found = []
    for block in po.split("\n\n"):
        m = re.search(r'^msgid ((?:"[^\n]*"\n?)+)msgstr ((?:"[^\n]*"\n?)+)', block, re.M)
        if not m or block.lstrip().startswith("#~"):
            continue
        msgid, msgstr = unquote(m.group(1)), unquote(m.group(2))
        if msgid:
            found.append((re.findall(r"^#: (.*)$", block, re.M), msgid, msgstr))
    return found


def roff(text):
    """A text set as it reads: backslashes and minus signs escaped, a line
    that cannot start a request."""
    return "\\&" + text.replace("\\", "\\e").replace("-", "\\-")


def section(po):
    out = [BEGIN, ".SS 日本語のメッセージ\n",
           "日本語のカタログ（\\fBTAVRO_LANG=ja\\fP など、\\fB環境変数\\fPを参照）で出る標準エラー出力の文面を、\\c\n",
           "もとの英語とともに並べます。\\c\n",
           "値が入る所は、画面のメッセージと同じく C の printf の書式です。\\c\n",
           "ファイルについての行やまとめの行は、ここにある文をいくつかつないで 1 行にします。\n"]
    for locations, msgid, msgstr in entries(po):
        files = {f for line in locations for f in line.split()}
        if files and files <= {SYSTEM}:
            continue
        out += [".TP\n", ".B\n", roff(msgstr) + "\n", roff(msgid) + "\n"]
    out.append(END)
    return "".join(out)


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    page = src / "tavro.ja.1"
    text = page.read_text(encoding="utf-8")
    new = section((src / "po" / "ja.po").read_text(encoding="utf-8"))
    if BEGIN in text:
        start, end = text.index(BEGIN), text.index(END) + len(END)
        text = text[:start] + new + text[end:]
    else:
        at = text.index(".SH 関連項目")
        text = text[:at] + new + text[at:]
    page.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
