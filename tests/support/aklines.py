"""The 66 lines of an AK data file as players paste it into mail: value and
money on the first, name, ID, weight and pilot on the next four, the other
fields six (from the 44th line on five) to a line; texts in double quotes.
Plain Python 3, shared by the generators of test mail and benchmark mail.
"""

# 1-based numbers of the fields that hold texts.
TEXT_FIELDS = {3, 4, 6, 8, 18, 34, 39, 44, 45, 49, 58, 63, 64, 70, 335, 340, 344, 350}
TEXT_FIELDS |= {74 + 39 * k + f for k in range(6) for f in range(3)}


def ak_lines(ident, pilot, name, value=12000, money=3000, note="メモ"):
    """The lines of one AK, each ending in "\\n" (str, to be encoded)."""
    fields = ["0"] * 354
    fields[0], fields[1] = str(value), str(money)
    fields[2], fields[3] = name, ident
    fields[4], fields[5] = "4800", pilot
    fields[7], fields[38], fields[43] = note, "ＭＤ２", "ＭＤ２(KAI)"
    fields[339], fields[349] = "ノート", "V1.0"
    for i in range(354):
        if i + 1 in TEXT_FIELDS:
            fields[i] = '"%s"' % fields[i]
    lines = [fields[0] + "," + fields[1]] + fields[2:6]
    rest = fields[6:]
    for line in range(61):
        take = 6 if line < 43 else 5
        lines.append(",".join(rest[:take]))
        rest = rest[take:]
    return [l + "\n" for l in lines]
