"""Every line that tavro can print on standard error stands in both manual
pages: each text that the sources hand to a warning, an error or a reason
(Console::warn, error, reason, fileerror and the mail's notes), and each
text of the functions that make parts of such lines (the summary, the
reasons, the files of the run, the names of messages), cut at its printf
conversions and at the values put between its literals, is found in the
English and in the Japanese page as groff sets them; and each such text
marked for translation has its Japanese in po/ja.po, found, cut the same
way, in the Japanese page.

Argument: the source directory.
"""
import pathlib
import re
import subprocess
import sys

CALL = re.compile(r"(?:\.(?:warn|error|reason)|\bfileerror)\(")
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
# The functions whose texts become parts of the lines, by file.
PARTS = {
    "src/report/writereport.cpp": ["summaryline"],
    "src/mail/extract.cpp": ["notsaved", "renamedwhy", "thisak"],
    "src/mail/akname.cpp": ["because"],
    "src/platform/filefailure.cpp": ["failuretext"],
    "src/mail/reserved.cpp": ["runfile"],
    "src/mailbox/unavailable.cpp": ["capturetext"],
    "src/mailbox/message.cpp": ["messagename", "numbered_message"],
    "src/rules/deflines.cpp": ["say"],
    "src/platform/posix/folderlock.cpp": ["holdertext"],
}
CONVERSION = re.compile(r"%[-0-9.]*(?:lld|zu|ld|lu|[sduc])")
MARKED = re.compile(r'\b_\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)')


def call_text(source, start):
    """The arguments of the call whose parenthesis opens at `start`."""
    depth, i = 0, start
    while i < len(source):
        c = source[i]
        if c == '"':
            i = LITERAL.match(source, i).end()
            continue
        if c == "'":
            i = source.index("'", i + 2 if source[i + 1] == "\\" else i + 1) + 1
            continue
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return source[start + 1:i]
        i += 1
    raise ValueError("unbalanced call")


def body(source, name):
    """The body of the function `name` defined in `source`."""
    start = re.search(r"\b" + name + r"\([^;{]*\)\s*(?:const\s*)?\{", source, re.S)
    if not start:
        raise ValueError(f"no function {name}")
    depth, i = 0, start.end() - 1
    while True:
        if source[i] == '"':
            i = LITERAL.match(source, i).end()
            continue
        depth += {"{": 1, "}": -1}.get(source[i], 0)
        if depth == 0:
            return source[start.end():i]
        i += 1


def pieces(text, where):
    # Adjacent literals are one text; anything else between them is a value.
    found = []
    for literal in LITERAL.findall(re.sub(r'"\s*"', "", text)):
        literal = literal.replace('\\"', '"').replace("\\n", " ")
        for piece in CONVERSION.split(literal):
            piece = " ".join(piece.split()).strip(" :;,")
            if len(re.findall(r"[A-Za-z]", piece)) >= 4:
                found.append((piece, where))
    return found


def texts(src):
    """The text of every call that prints a message and of every function
    that makes part of one, with where each comes from."""
    found = []
    for path in sorted((src / "src").rglob("*.cpp")):
        source = path.read_text(encoding="utf-8")
        for call in CALL.finditer(source):
            where = f"{path.relative_to(src)}:{source.count(chr(10), 0, call.start()) + 1}"
            found.append((call_text(source, call.end() - 1), where))
    for file, names in PARTS.items():
        for name in names:
            found.append((body((src / file).read_text(encoding="utf-8"), name), f"{file}: {name}"))
    return found


def fragments(src):
    """The fixed pieces of every message, with where each comes from."""
    found = []
    for text, where in texts(src):
        found += pieces(text, where)
    return found


def catalogue(src):
    """po/ja.po as message id and translation, escapes as the C source writes them."""
    po = (src / "po" / "ja.po").read_text(encoding="utf-8")
    found = {}
    for m in re.finditer(r'^msgid ((?:"[^\n]*"\n)+)msgstr ((?:"[^\n]*"\n)+)', po, re.M):
        join = lambda lines: "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', lines))
        found[join(m.group(1))] = join(m.group(2))
    return found


def unmarked(src):
    """The English texts of the messages that are not marked for translation."""
    found = []
    for text, where in texts(src):
        for literal in LITERAL.findall(re.sub(r'"\s*"', "", MARKED.sub("", text))):
            if re.search(r"[a-z]{3,} [a-z]{2,}", literal):  # words, not a file's name nor a format of data
                found.append((literal, where))
    return found


def japanese(piece):
    return len(re.findall(r"[^\x00-\x7f]", piece)) >= 2


def translated(src):
    """The pieces of the Japanese of every message marked for translation;
    a message the catalogue lacks, as a piece that no page holds."""
    ja = catalogue(src)
    found = []
    for text, where in texts(src):
        for marked in MARKED.finditer(text):
            msgid = re.sub(r'"\s*"', "", marked.group(1).strip())[1:-1]
            if not ja.get(msgid):
                found.append((f"<no Japanese for {msgid!r}>", where))
                continue
            literal = ja[msgid].replace('\\"', '"').replace("\\n", " ")
            for piece in CONVERSION.split(literal):
                piece = " ".join(piece.split()).strip(" :;,、。")
                if japanese(piece):
                    found.append((piece, where))
    return found


def page(src, name, options):
    """The page as groff sets it on one long line per paragraph, blanks
    squeezed, groff's dashes and quotes as ASCII."""
    text = subprocess.run(["groff", *options, "-Tutf8", "-man", "-P-cbou", "-rLL=4000n", "-rHY=0", str(src / name)],
                          check=True, capture_output=True).stdout.decode("utf-8")
    for fancy, plain in (("‐", "-"), ("−", "-"), ("’", "'"), ("‘", "`")):
        text = text.replace(fancy, plain)
    return " ".join(text.split())


def main():
    src = pathlib.Path(sys.argv[1])
    pieces = fragments(src)
    if len(pieces) < 40:
        print(f"only {len(pieces)} message texts found under {src / 'src'}", file=sys.stderr)
        return 1
    for literal, where in unmarked(src):
        print(f"not marked for translation: {literal!r} ({where})", file=sys.stderr)
    if unmarked(src):
        return 1
    inja = translated(src)
    if len(inja) < 40:
        print(f"only {len(inja)} Japanese message texts found", file=sys.stderr)
        return 1
    missing = 0
    for name, options, wanted in (("tavro.1", [], pieces), ("tavro.ja.1", ["-Kutf8"], pieces + inja)):
        text = page(src, name, options)
        for piece, where in wanted:
            if piece not in text:
                print(f"not in {name}: {piece!r} ({where})", file=sys.stderr)
                missing += 1
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
