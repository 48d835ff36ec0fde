#!/usr/bin/env python3
"""Reads the replies tavro wrote to DIR as a mail client would, and prints
what it found as JSON: each NNNN-ID.eml parsed by Python's email package
under its strict policy (a defect is an error), and all.mbox read by s-nail,
which prints each message's headers and its decoded text.

    python3 read_replies.py DIR

{"files": [...], "messages": [{"file", "headers": [[name, value]...],
 "charset", "body", "longest_header", "longest_line", "crlf", "snail": {"subject", "to", "body"}}],
 "mbox": count of messages Python's mailbox finds in all.mbox}
"""
import email
import email.policy
import json
import mailbox
import os
import subprocess
import sys


def snail(path, number):
    """Message `number` of the mbox at `path` as s-nail shows it."""
    env = dict(os.environ, LC_ALL="C.UTF-8", HOME=os.path.dirname(path))
    out = subprocess.run(["s-nail", "-#:/", "-N", "-Sttycharset=utf-8", "-Y", "type %d" % number, "-Y", "x",
                          "-f", path], env=env, capture_output=True, check=True).stdout.decode("utf-8")
    lines = out.split("\n")
    start = next(i for i, l in enumerate(lines) if l.startswith("[-- Message"))
    head, body, inbody = {}, [], False
    for line in lines[start + 1:]:
        if inbody:
            body.append(line)
        elif line == "":
            inbody = True
        elif ":" in line:
            name, value = line.split(":", 1)
            head[name.lower()] = value.strip()
    return {"subject": head.get("subject", ""), "to": head.get("to", ""), "body": "\n".join(body).strip("\n")}


def main():
    folder = sys.argv[1]
    names = sorted(n for n in os.listdir(folder) if n.endswith(".eml"))
    mbox = os.path.join(folder, "all.mbox")
    found = {"files": sorted(os.listdir(folder)), "messages": []}
    for number, name in enumerate(names, 1):
        raw = open(os.path.join(folder, name), "rb").read()
        msg = email.message_from_bytes(raw, policy=email.policy.strict)
        head, _, text = raw.partition(b"\r\n\r\n")
        found["messages"].append({
            "file": name,
            "headers": [[k, str(v)] for k, v in msg.items()],
            "charset": msg.get_content_charset(),
            "body": msg.get_content().replace("\r\n", "\n"),
            "longest_header": max(len(line) for line in head.split(b"\r\n")),
            "longest_line": max(len(line) for line in text.split(b"\r\n")),
            "crlf": b"\n" not in raw.replace(b"\r\n", b""),
            "snail": snail(mbox, number),
        })
    found["mbox"] = len(mailbox.mbox(mbox))
    json.dump(found, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
