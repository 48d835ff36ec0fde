#!/usr/bin/env python3
"""Writes the test mail of the mailbox reader into DIR, made by Python's email
package (and its mailbox module for the mbox and the Maildir):

  entries.mbox  ten messages in the encodings Japanese mail arrives in
  single.eml    one message saved alone, EUC-JP, CR LF line ends
  maildir/      three sendings of one AK, their file names out of date order
  aks/          each AK as its player sent it: the file the extraction saves
                (sn*.DAT are the AKs that gensnail.sh sends with s-nail)

    python3 genfixtures.py DIR

Everything is fixed (dates, message IDs, boundaries), so the output is the
same byte for byte on every run.
"""
import email.utils
import mailbox
import os
import sys
from datetime import datetime, timedelta, timezone
from email.message import EmailMessage
from email.mime.image import MIMEImage
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText
from email.header import Header
from email import policy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import aklines  # noqa: E402
import mailparts  # noqa: E402

JST = timezone(timedelta(hours=9))
ORGANISER = "cup@example.net"


def aktext(ident, pilot, name, money=3000, note="メモ"):
    return "".join(aklines.ak_lines(ident, pilot, name, money=money, note=note))


def date(day, hour, minute):
    return email.utils.format_datetime(datetime(2026, 11, day, hour, minute, tzinfo=JST))


def head(msg, number, sender, subject, when, charset="iso-2022-jp"):
    name, address = sender
    modern = isinstance(msg, EmailMessage)  # its policy encodes headers itself
    msg["From"] = email.utils.formataddr((name, address), charset) if not modern else "%s <%s>" % sender
    msg["To"] = ORGANISER
    msg["Subject"] = Header(subject, charset) if not modern else subject
    if when:
        msg["Date"] = when
    msg["Message-ID"] = "<2026110%d.%04d@example.jp>" % (number % 10, number)
    return msg


def flowed(text, width=72):
    """Text as a format=flowed writer sends it (RFC 3676): each line longer
    than `width` broken after its last blank within the width, the blank
    left at the end of the line as the mark of a soft break."""
    out = []
    for line in text.split("\n"):
        while len(line) > width and " " in line[:width]:
            cut = line.rindex(" ", 0, width) + 1
            out.append(line[:cut])
            line = line[cut:]
        if line.startswith((" ", ">", "From ")):
            line = " " + line
        out.append(line)
    return "\n".join(out)


def messages(aks):
    """(message, From_ line sender, From_ line time) in mailbox order."""
    box = []

    def add(msg, sender, when):
        box.append((msg, sender, when))

    # 1. ISO-2022-JP, as Japanese mailers send text.
    aks["m01"] = aktext("KEI01", "ケイ", "アイリス")
    m = MIMEText("大会にエントリーします。\n\n" + aks["m01"] + "\nよろしく。\n", "plain", "iso-2022-jp")
    add(head(m, 1, ("ケイ", "kei@example.jp"), "エントリー", date(1, 21, 40)), "kei@example.jp", (2026, 11, 1, 12, 40))

    # 2. UTF-8 in quoted-printable.
    aks["m02"] = aktext("JOU01", "ジョウ", "ジャガー")
    m = mailparts.qp_text("エントリーです。\n" + aks["m02"])
    add(head(m, 2, ("ジョウ", "jou@example.jp"), "参加申込", date(2, 9, 15), "utf-8"), "jou@example.jp",
        (2026, 11, 2, 0, 15))

    # 3. The AK data file attached as Shift-JIS in base64, its name in RFC
    # 2231 form; beside it a note and a picture, which hold no AK.
    aks["m03"] = aktext("GEN01", "ゲン", "ゴーレム")
    m = MIMEMultipart("mixed", boundary="==tavro-fixture-3==")
    m.attach(MIMEText("機体データを添付します。\n", "plain", "utf-8"))
    m.attach(mailparts.ak_attachment(aks["m03"], "ゲン機体.DAT"))
    note = MIMEText("前回と同じ武装です。\n", "plain", "utf-8")
    note.add_header("Content-Disposition", "attachment", filename="note.txt")
    m.attach(note)
    m.attach(MIMEImage(b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "png"))
    add(head(m, 3, ("ゲン", "gen@example.jp"), "エントリー（添付）", date(3, 18, 5)), "gen@example.jp",
        (2026, 11, 3, 9, 5))

    # 4. A bounce: the report of the mail system, the original inside.
    aks["m04"] = aktext("MINA01", "ミナ", "ミラージュ")
    original = head(MIMEText(aks["m04"], "plain", "iso-2022-jp"), 40, ("ミナ", "mina@example.jp"), "エントリー",
                    date(4, 7, 0))
    m = mailparts.delivery_report(original, "==tavro-fixture-4==", ORGANISER)
    head(m, 4, ("Mail Delivery System", "MAILER-DAEMON@mail.example.jp"), "Undelivered Mail Returned to Sender",
         date(4, 7, 1), "us-ascii")
    add(m, "MAILER-DAEMON", (2026, 11, 3, 22, 1))

    # 5. No Date: field; the date it arrived, from its Received: field.
    aks["m05"] = aktext("ROU01", "ロウ", "ローグ")
    m = MIMEText(aks["m05"], "plain", "utf-8")
    m["Received"] = "from mail.example.jp by mx.example.net; Thu, 05 Nov 2026 10:00:00 +0900"
    add(head(m, 5, ("ロウ", "rou@example.jp"), "entry", None, "utf-8"), "rou@example.jp", (2026, 11, 5, 1, 0))

    # 6. Neither Date: nor Received:; the date of the mbox "From " line.
    aks["m06"] = aktext("SAKI01", "サキ", "セイレーン")
    m = MIMEText(aks["m06"], "plain", "iso-2022-jp")
    add(head(m, 6, ("サキ", "saki@example.jp"), "エントリー", None), "saki@example.jp", (2026, 11, 6, 8, 30))

    # 7. The pilot of message 1 again, the same AK changed, sent as
    # format=flowed: the long note is broken inside its double quotes.
    aks["m07"] = aktext("KEI01", "ケイ", "アイリス", money=3500,
                        note="Second entry for the autumn cup: the frame is new and the arms are the same as before")
    m = MIMEText(flowed("差し替えをお願いします。\n" + aks["m07"]), "plain", "utf-8")
    m.set_param("format", "flowed")
    m.replace_header("Content-Transfer-Encoding", "8bit")
    m.set_payload(flowed("差し替えをお願いします。\n" + aks["m07"]).encode("utf-8"))
    add(head(m, 7, ("ケイ", "kei@example.jp"), "差し替え", date(7, 20, 0)), "kei@example.jp", (2026, 11, 7, 11, 0))

    # 8. Text and HTML alternatives: the text is read.
    aks["m08"] = aktext("TAKA01", "タカ", "ファルコン")
    m = MIMEMultipart("alternative", boundary="==tavro-fixture-8==")
    m.attach(MIMEText(aks["m08"], "plain", "utf-8"))
    m.attach(MIMEText("<html><body><pre>\n" + aks["m08"] + "</pre></body></html>\n", "html", "utf-8"))
    add(head(m, 8, ("タカ", "taka@example.jp"), "entry", date(8, 12, 30), "utf-8"), "taka@example.jp",
        (2026, 11, 8, 3, 30))

    # 9. HTML alone: not read.
    html = aktext("WEB01", "ケン", "ウェブ")
    m = MIMEText("<html><body><pre>\n" + html + "</pre></body></html>\n", "html", "utf-8")
    add(head(m, 9, ("ケン", "ken@example.jp"), "entry", date(9, 12, 30), "utf-8"), "ken@example.jp",
        (2026, 11, 9, 3, 30))

    # 10. A character that Shift-JIS cannot hold, in the note.
    m = MIMEText(aktext("EMO01", "エモ", "スマイル", note="よろしく\U0001F600"), "plain", "utf-8")
    add(head(m, 10, ("エモ", "emo@example.jp"), "entry", date(10, 12, 30), "utf-8"), "emo@example.jp",
        (2026, 11, 10, 3, 30))
    return box


def writembox(path, box):
    if os.path.exists(path):
        os.remove(path)
    mbox = mailbox.mbox(path)
    for msg, sender, when in box:
        entry = mailbox.mboxMessage(msg)
        entry.set_from(sender, datetime(*when).timetuple())
        mbox.add(entry)
    mbox.close()


def writeeml(path, aks):
    aks["eml"] = aktext("EUC01", "ケイ", "オーガ")
    m = EmailMessage(policy=policy.default.clone(linesep="\r\n"))
    head(m, 11, ("ケイ", "kei@example.jp"), "保存したメール", date(11, 8, 0), "utf-8")
    m.set_content(("保存したメールです。\n" + aks["eml"]).encode("euc-jp"), "text", "plain", cte="8bit",
                  params={"charset": "euc-jp"})
    with open(path, "wb") as f:
        f.write(m.as_bytes())


def writemaildir(path, aks):
    """One AK sent three times; each file's name (as the delivering program
    chose it) sorts another way than the dates the messages carry."""
    box = mailbox.Maildir(path, create=True)
    sendings = [("cur", "1793000300.M3P1.example", 12, 9), ("new", "1793000100.M1P1.example", 12, 21),
                ("cur", "1793000200.M2P1.example", 12, 15)]
    for sub, name, day, hour in sendings:
        key = "md%02d" % hour
        aks[key] = aktext("MDIR01", "ケイ", "メイル", money=3000 + hour)
        m = MIMEText(aks[key], "plain", "iso-2022-jp")
        head(m, 12 + hour, ("ケイ", "kei@example.jp"), "エントリー", date(day, hour, 0))
        with open(os.path.join(path, sub, name), "wb") as f:
            f.write(m.as_bytes())
    del box
    os.rmdir(os.path.join(path, "tmp"))  # git keeps no empty folder, and the reader needs none


def main():
    out = sys.argv[1]
    os.makedirs(os.path.join(out, "aks"), exist_ok=True)
    aks = {}
    writembox(os.path.join(out, "entries.mbox"), messages(aks))
    writeeml(os.path.join(out, "single.eml"), aks)
    writemaildir(os.path.join(out, "maildir"), aks)
    aks["sn1"] = aktext("SNL01", "ケイ", "ナイト")
    aks["sn2"] = aktext("SNL02", "ジョウ", "ランサー")
    aks["sn3"] = aktext("SNL03", "ゲン", "ガーゴイル")
    for key, text in aks.items():
        with open(os.path.join(out, "aks", key + ".DAT"), "wb") as f:
            f.write(text.replace("\n", "\r\n").encode("cp932"))


if __name__ == "__main__":
    main()
