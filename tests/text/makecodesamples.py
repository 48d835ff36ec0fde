#!/usr/bin/env python3
"""Writes codesamples.inc: Japanese texts of the kinds that rules files, AK
files and mail hold, each encoded by Python's own codecs in Shift-JIS
(CP932), UTF-8 and EUC-JP, for the encoding detector's measured table.

Run from this folder: python3 makecodesamples.py > codesamples.inc
"""

TEXTS = [
    # short katakana lines: weapon and part names
    "ア", "ビーム", "ハイパーバズーカ", "ビームライフル", "ヒートホーク", "ミサイルポッド",
    "マシンガン", "グレネード", "レールガン", "ライトアーマー", "ブースター", "センサー",
    "ジェネレーター", "シールド", "ドーラー", "ガトリング", "ロケットランチャー", "ナパーム",
    # kanji, alone and in phrases
    "剣", "盾", "重", "禁止武器", "大会規定", "第一回大会", "武装データ", "反応速度",
    "重量制限", "使用回数", "被弾率", "射撃武器", "格闘用", "電磁波", "装甲", "機体名",
    # sentences and lines of mail
    "この大会ではビームライフルの使用を禁止します。",
    "エントリーは三月末日までにお送りください。",
    "参加者の皆様、よろしくお願いします。",
    "機体の重量は九千以下としてください。",
    "今回のルールは前回と同じです。",
    "ダウンロード",
    "ファイル読み込み失敗。",
    "定義ファイルの内容がおかしいです。",
    "あいうえお", "ひらがなだけのぎょう", "こんにちは",
    # full-width letters and digits, type letters
    "ＰＡ", "Ｂ", "＋Ｂ　重", "ＭＡＸ　１４０００", "第１回", "ＡＢＣ",
    # half-width kana
    "ﾋﾞｰﾑﾗｲﾌﾙ", "ｶﾞﾝﾀﾞﾑ", "ﾊｲﾊﾟｰﾊﾞｽﾞｰｶ", "ｼｰﾙﾄﾞ", "ﾃｽﾄ", "ｱｲｳ", "ﾐｻｲﾙ",
    # mixed with ASCII, as rules and mail lines are
    "+ビームライフル", "-ハイパーバズーカ", "MAIL MAIL.TXT ダウンロード",
    "PILOT ドーラー GRIFFON.DAT", "LOG 大会.LOG 1000", "WEPON C:\\ゲーム\\DATA",
    "\"グリフォン\",\"ABC123\"", "MAX 14000 ; 上限", "From: 山田太郎 <yamada@example.jp>",
    "Subject: 大会エントリー", "GRIFFON ﾋﾞｰﾑ 120", "Ver2.10 武器データ",
]

def literal(data):
    return '"' + "".join("\\x%02x" % b for b in data) + '"sv'


print("// Made by makecodesamples.py from Python's codecs; do not edit.")
print("// {UTF-8, Shift-JIS, EUC-JP, UTF-16LE, UTF-16BE}")
for text in TEXTS:
    forms = [text.encode(c) for c in ("utf-8", "cp932", "euc_jp", "utf-16-le", "utf-16-be")]
    print("{%s}," % ", ".join(literal(f) for f in forms))
