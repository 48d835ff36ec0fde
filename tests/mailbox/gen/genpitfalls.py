#!/usr/bin/env python3
"""Writes the test mail of the mailbox reader's pitfalls into DIR, made by
Python's email package: mail as Japanese mailers and mail systems send it,
each a case the reader once got wrong.

  dates.mbox     several AKs to a message, a late delivery, an auto-reply,
                 the mail system's bounces (a report type in capitals among
                 them), a date only in a Received: field, a date in JST
  charsets.mbox  ISO-2022-JP with the characters of Windows under its
                 names, labels that lie, a UTF-8 AK with a byte order mark,
                 an opaque S/MIME message
  cl2.mbox       an mbox whose messages say their lengths (mboxcl2), with a
                 "From " line left in a text
  escline.mbox   three messages, the second with lines that begin with ESC
                 or hold a zero byte
  undated/       a Maildir: a dated message and one with no date at all
  aks/           each AK as its player sent it (CP932, CR LF)

    python3 genpitfalls.py DIR

Everything is fixed, so the output is the same byte for byte on every run.
"""
import base64
import email.utils
import io
import mailbox
import os
import sys
from datetime import datetime, timedelta, timezone
from email import encoders
from email.generator import BytesGenerator
from email.header import Header
from email.mime.application import MIMEApplication
from email.mime.multipart import MIMEMultipart
from email.mime.nonmultipart import MIMENonMultipart
from email.mime.text import MIMEText

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import aklines  # noqa: E402
import mailparts  # noqa: E402

JST = timezone(timedelta(hours=9))
ORGANISER = "cup@example.net"


def aktext(ident, pilot, name, money=3000, note="メモ"):
    return "".join(aklines.ak_lines(ident, pilot, name, money=money, note=note))


def date(day, hour, minute=0):
    return email.utils.format_datetime(datetime(2026, 11, day, hour, minute, tzinfo=JST))


def head(msg, number, sender, subject, when, charset="iso-2022-jp"):
    msg["From"] = email.utils.formataddr(sender, charset)
    msg["To"] = ORGANISER
    msg["Subject"] = Header(subject, charset)
    if when:
        msg["Date"] = when
    msg["Message-ID"] = "<pitfall.%04d@example.jp>" % number
    return msg


def raw(subtype, data, charset, **params):
    """A text part of bytes in base64, labelled `charset` whatever they are."""
    part = MIMENonMultipart("text", subtype, charset=charset, **params)
    part.set_payload(data)
    encoders.encode_base64(part)
    return part


def jis(sjis):
    """CP932 bytes as Windows mailers write them in ISO-2022-JP: JIS rows and
    cells from the Shift-JIS codes (the rows CP932 adds included), half-width
    katakana after ESC ( I, each line back in ASCII before its end."""
    out, mode, i = bytearray(), b"B", 0

    def switch(to, seq):
        nonlocal mode
        if mode != to:
            out.extend(seq)
            mode = to

    while i < len(sjis):
        b = sjis[i]
        if b == 0x0A:
            switch(b"B", b"\x1b(B")
            out.append(b)
            i += 1
        elif b < 0x80:
            switch(b"B", b"\x1b(B")
            out.append(b)
            i += 1
        elif 0xA1 <= b <= 0xDF:
            switch(b"I", b"\x1b(I")
            out.append(b - 0x80)
            i += 1
        else:
            lead, trail = b, sjis[i + 1]
            row = 2 * (lead - (0x81 if lead <= 0x9F else 0xC1)) + 1
            if trail >= 0x9F:
                row, cell = row + 1, trail - 0x9E
            else:
                cell = trail - 0x40 + (1 if trail < 0x7F else 0)
            switch(b"$", b"\x1b$B")
            out.extend((row + 0x20, cell + 0x20))
            i += 2
    switch(b"B", b"\x1b(B")
    return bytes(out)


def datesbox(aks):
    box = []
    aks["kaiser10"] = aktext("KAISER", "カイ", "カイザー", money=3100)
    m = MIMEText("カイザーです。\n" + aks["kaiser10"], "plain", "iso-2022-jp")
    box.append((head(m, 1, ("カイ", "kai@example.jp"), "エントリー", date(10, 21)), "kai@example.jp"))

    # Sent on the 6th, delivered late: HORNET in the text, an older KAISER
    # attached.
    aks["hornet06"] = aktext("HORNET", "カイ", "ホーネット")
    aks["kaiser06"] = aktext("KAISER", "カイ", "カイザー", money=3000)
    m = MIMEMultipart("mixed", boundary="==pitfall-2==")
    m.attach(MIMEText("ホーネットと前のカイザーです。\n" + aks["hornet06"], "plain", "iso-2022-jp"))
    m.attach(mailparts.ak_attachment(aks["kaiser06"], "KAISER.DAT"))
    box.append((head(m, 2, ("カイ", "kai@example.jp"), "エントリー", date(6, 21)), "kai@example.jp"))

    # The same HORNET in the text and attached.
    aks["hornet08"] = aktext("HORNET", "カイ", "ホーネット", money=3200)
    m = MIMEMultipart("mixed", boundary="==pitfall-3==")
    m.attach(MIMEText("ホーネットの差し替えです。\n" + aks["hornet08"], "plain", "iso-2022-jp"))
    m.attach(mailparts.ak_attachment(aks["hornet08"], "HORNET.DAT"))
    box.append((head(m, 3, ("カイ", "kai@example.jp"), "差し替え", date(8, 21)), "kai@example.jp"))

    # Two older AKs in one text.
    two = aktext("HORNET", "カイ", "ホーネット", money=2900) + "\n" + aktext("KAISER", "カイ", "カイザー", money=2900)
    m = MIMEText("古いものです。\n" + two, "plain", "iso-2022-jp")
    box.append((head(m, 4, ("カイ", "kai@example.jp"), "古い機体", date(5, 21)), "kai@example.jp"))

    # A vacation reply quoting the older KAISER.
    m = MIMEText("不在にしています。\n\n" + aktext("KAISER", "カイ", "カイザー", money=2800), "plain", "iso-2022-jp")
    head(m, 5, ("カイ", "kai@example.jp"), "Re: 大会のお知らせ", date(12, 9))
    m["Auto-Submitted"] = "auto-replied"
    box.append((m, "kai@example.jp"))

    # A plain-text bounce of the mail system, the original inline.
    aks["lancer"] = aktext("LANCER", "ラン", "ランサー")
    m = MIMEText("以下のメールは配送できませんでした。\n\n----- 元のメール -----\n" + aks["lancer"], "plain",
                 "iso-2022-jp")
    head(m, 6, ("Mail Delivery Subsystem", "MAILER-DAEMON@mail.example.jp"), "メール不達のお知らせ", date(12, 10))
    box.append((m, "MAILER-DAEMON"))

    # A report of the mail system under no name it is known by: its empty
    # return path tells.
    m = MIMEText("配送の報告です。\n" + aktext("RETURN", "ラン", "リターン"), "plain", "iso-2022-jp")
    m["Return-Path"] = "<>"
    head(m, 7, ("配送係", "notice@mail.example.jp"), "配送の報告", date(12, 11))
    box.append((m, "notice@mail.example.jp"))

    # Auto-Submitted: no is a person's mail.
    aks["person"] = aktext("PERSON", "ヒト", "パーソン")
    m = MIMEText(aks["person"], "plain", "iso-2022-jp")
    head(m, 8, ("ヒト", "hito@example.jp"), "エントリー", date(12, 12))
    m["Auto-Submitted"] = "no"
    box.append((m, "hito@example.jp"))

    # A report of the mail system whose report type is written in capitals:
    # returned all the same, though its subject and sender say nothing.
    report = mailparts.delivery_report(
        head(MIMEText(aktext("DSNAK", "ラン", "ディーエス"), "plain", "iso-2022-jp"), 11, ("ラン", "ran@example.jp"),
             "エントリー", date(12, 13)), "==pitfall-11==", "cup@example.net")
    report.set_param("report-type", "Delivery-Status")
    head(report, 12, ("配送係", "notice2@mail.example.jp"), "配送状況", date(12, 14))
    box.append((report, "notice2@mail.example.jp"))

    # No Date: the last Received: field's date, after its last ";" (a
    # comment before it holds one too); delivered, by its "From " line, a
    # day later.
    aks["received"] = aktext("RCVD01", "レシ", "レシーブ")
    m = MIMEText(aks["received"], "plain", "iso-2022-jp")
    head(m, 13, ("レシ", "resi@example.jp"), "エントリー", None)
    m["Received"] = ("from mx.example.jp (authenticated sender; 2 Oct 2026 09:00:00 +0900) by mail.example.net with ESMTP "
                     "id 42; Mon, 16 Nov 2026 10:00:00 +0900")
    box.append((m, "resi@example.jp"))

    # A date in JST, as Japanese mailers wrote it.
    aks["jst"] = aktext("JST01", "ジェイ", "ジャスト")
    m = MIMEText(aks["jst"], "plain", "iso-2022-jp")
    head(m, 9, ("ジェイ", "jay@example.jp"), "エントリー", "Sat, 14 Nov 2026 21:40:00 JST")
    box.append((m, "jay@example.jp"))

    # A military zone letter, which RFC 5322 takes for -0000.
    aks["military"] = aktext("MIL01", "ミル", "ミリタリー")
    m = MIMEText(aks["military"], "plain", "iso-2022-jp")
    head(m, 10, ("ミル", "mil@example.jp"), "エントリー", "Sun, 15 Nov 2026 09:00:00 A")
    box.append((m, "mil@example.jp"))
    return box


def charsetsbox(aks):
    box = []

    def entry(number, key, ident, name, pilot, label):
        aks[key] = aktext(ident, pilot, name)
        body = jis(("エントリーです。\n" + aks[key]).encode("cp932"))
        m = MIMENonMultipart("text", "plain", charset=label)
        m.set_payload(body.decode("ascii"))
        m["Content-Transfer-Encoding"] = "7bit"
        box.append((head(m, number, ("ケイ", "kei@example.jp"), "エントリー", date(number, 9)), "kei@example.jp"))

    # NEC row 13 in the name, the NEC-selected IBM rows in the pilot, the
    # half-width katakana of ESC ( I in the note.
    entry(1, "jisms", "JISMS", "①㈱№", "髙﨑", "ISO-2022-JP-MS")
    entry(2, "cp50220", "CP50220", "②号機", "髙橋", "CP50220")
    entry(3, "cp50221", "CP50221", "③ｶｽﾀﾑ", "﨑山", "CP50221")
    entry(4, "plainjis", "PLAINJIS", "④号機", "髙木", "iso-2022-jp")

    aks["unknown"] = aktext("UNKNOWN", "ナゾ", "アンノウン")
    m = raw("plain", ("ラベルのない機体です。\n" + aks["unknown"]).encode("cp932"), "unknown-8bit")
    box.append((head(m, 5, ("ナゾ", "nazo@example.jp"), "エントリー", date(5, 9)), "nazo@example.jp"))

    # Labelled Shift_JIS, written in UTF-8.
    aks["baron"] = aktext("BARON", "バロン", "バロネス")
    m = raw("plain", ("バロンです。\n" + aks["baron"]).encode("utf-8"), "Shift_JIS")
    box.append((head(m, 6, ("バロン", "baron@example.jp"), "エントリー", date(6, 9)), "baron@example.jp"))

    # The AK data file saved in UTF-8 with a byte order mark, attached.
    aks["bom"] = aktext("BOM01", "ボム", "ボマー")
    m = MIMEMultipart("mixed", boundary="==pitfall-bom==")
    m.attach(MIMEText("添付します。\n", "plain", "utf-8"))
    part = MIMEApplication(b"\xef\xbb\xbf" + aks["bom"].replace("\n", "\r\n").encode("utf-8"), "octet-stream")
    part.add_header("Content-Disposition", "attachment", filename="BOM01.DAT")
    m.attach(part)
    box.append((head(m, 7, ("ボム", "bom@example.jp"), "エントリー", date(7, 9)), "bom@example.jp"))

    # An opaque S/MIME message: all of it one encrypted whole.
    m = MIMEApplication(bytes(range(48, 112)) * 4, "pkcs7-mime", smime_type="enveloped-data", name="smime.p7m")
    m.add_header("Content-Disposition", "attachment", filename="smime.p7m")
    box.append((head(m, 8, ("ヒミツ", "himitsu@example.jp"), "暗号化したエントリー", date(8, 9)),
                "himitsu@example.jp"))
    return box


def esclinebox(aks):
    box = []
    for number, ident, pilot, extra in ((1, "ESC01", "イチ", ""),
                                        (2, "ESC02", "ニイ", "端末の記録です:\n\x1b[0m色の戻し\n\0ゼロで始まる行\n途中に\0ゼロ\n"),
                                        (3, "ESC03", "サン", "")):
        aks[ident.lower()] = aktext(ident, pilot, "エスケープ")
        m = MIMEText(extra + aks[ident.lower()], "plain", "utf-8")
        box.append((head(m, 30 + number, (pilot, "p%d@example.jp" % number), "entry", date(number, 9), "utf-8"),
                    "p%d@example.jp" % number))
    return box


def writembox(path, box):
    if os.path.exists(path):
        os.remove(path)
    mbox = mailbox.mbox(path)
    for msg, sender in box:
        entry = mailbox.mboxMessage(msg)
        if msg["Date"]:
            when = email.utils.parsedate_to_datetime(msg["Date"]).astimezone(timezone.utc)
        else:
            when = datetime(2026, 11, 17, 12, 0, tzinfo=timezone.utc)
        entry.set_from(sender, when.timetuple())
        mbox.add(entry)
    mbox.close()


def writecl2(path, aks):
    """mboxcl2: each message's Content-Length the length of its body, "From "
    lines in a body left as they are. The second message's length is wrong,
    as a careless tool leaves it."""
    out = io.BytesIO()
    for number, ident, text, wrong in ((1, "CL01", "前回の件です。\n\nFrom now on this frame is mine:\n", False),
                                       (2, "CL02", "二通目です。\n", True),
                                       (3, "CL03", "三通目です。\n", False)):
        aks[ident.lower()] = aktext(ident, "クル", "クラシック")
        m = MIMEText(text + aks[ident.lower()], "plain", "utf-8")
        m.replace_header("Content-Transfer-Encoding", "8bit")
        m.set_payload((text + aks[ident.lower()]).encode("utf-8"))
        head(m, 20 + number, ("クル", "kuru@example.jp"), "entry", date(number, 9), "utf-8")
        body = (text + aks[ident.lower()]).encode("utf-8")
        m["Content-Length"] = str(len(body) // 3 if wrong else len(body))
        buf = io.BytesIO()
        BytesGenerator(buf, mangle_from_=False).flatten(m)
        out.write(b"From kuru@example.jp Mon Nov  %d 00:00:00 2026\n" % number)
        out.write(buf.getvalue())
        out.write(b"\n")
    with open(path, "wb") as f:
        f.write(out.getvalue())


def writeundated(path, aks):
    box = mailbox.Maildir(path, create=True)
    aks["dated"] = aktext("DATED", "ケイ", "デイト")
    m = MIMEText(aks["dated"], "plain", "iso-2022-jp")
    head(m, 41, ("ケイ", "kei@example.jp"), "エントリー", date(12, 9))
    aks["undated"] = aktext("UNDATED", "ロウ", "ノーデイト")
    n = MIMEText(aks["undated"], "plain", "iso-2022-jp")
    head(n, 42, ("ロウ", "rou@example.jp"), "エントリー", None)
    for name, msg in (("1793000100.M1P1.example", n), ("1793000200.M2P1.example", m)):
        with open(os.path.join(path, "cur", name), "wb") as f:
            f.write(msg.as_bytes())
    del box
    os.rmdir(os.path.join(path, "tmp"))
    os.rmdir(os.path.join(path, "new"))


def main():
    out = sys.argv[1]
    os.makedirs(os.path.join(out, "aks"), exist_ok=True)
    aks = {}
    writembox(os.path.join(out, "dates.mbox"), datesbox(aks))
    writembox(os.path.join(out, "charsets.mbox"), charsetsbox(aks))
    writembox(os.path.join(out, "escline.mbox"), esclinebox(aks))
    writecl2(os.path.join(out, "cl2.mbox"), aks)
    writeundated(os.path.join(out, "undated"), aks)
    for key, text in aks.items():
        with open(os.path.join(out, "aks", key + ".DAT"), "wb") as f:
            f.write(text.replace("\n", "\r\n").encode("cp932"))


if __name__ == "__main__":
    main()
