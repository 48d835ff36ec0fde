// Compiled with UTF-8 literals, as the page is (see CMakeLists.txt).
#include "report/pageassets.h"

#include <algorithm>
#include <array>
#include <string>

#include "report/fates.h"

namespace tavro::report {

namespace {

// Holds the report page's style sheet and its script as raw string literals and hands each out as
// a view. The style goes out as it stands; the script first gets the table of fates, which
// fatesscript() writes as a JavaScript array from kFateTable and pagescript() puts where the
// script has its mark, so that labels and tones are kept in one place. The script then takes an
// AK's fate as an index into that array, and a negative one as unsettled. An AK reaches the script
// as an array read by position, so whatever writes the page's data must keep the same order of
// fields.
constexpr std::string_view kStyle = R"CSS(
:root { --fg: #1b1f24; --muted: #59636e; --line: #d0d7de; --soft: #f6f8fa; --ok: #1a7f37; --ng: #c0291f; }
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body { margin: 0 auto; max-width: 72rem; padding: 1rem; color: var(--fg); background: #fff; line-height: 1.6;
  font-family: "Hiragino Kaku Gothic ProN", "Hiragino Sans", "Yu Gothic UI", "Yu Gothic", Meiryo,
    "Noto Sans CJK JP", "Noto Sans JP", "IPAexGothic", "IPAPGothic", "VL PGothic", sans-serif; }
h1 { font-size: 1.5rem; margin: 0 0 .25rem; }
h2 { font-size: 1.2rem; margin: 2rem 0 .5rem; padding-bottom: .2rem; border-bottom: 2px solid var(--line); }
h3 { font-size: 1rem; margin: 0; }
p { margin: .3rem 0; }
code, pre, .mono { font-family: "MS Gothic", "Osaka-Mono", "Noto Sans Mono CJK JP", "IPAGothic", "VL Gothic", monospace; }
.meta { color: var(--muted); }
.warn { border: 1px solid var(--ng); color: var(--ng); padding: .4rem .7rem; border-radius: .4rem; }
.tiles { display: grid; grid-template-columns: repeat(auto-fill, minmax(8.5rem, 1fr)); gap: .5rem; margin: .5rem 0; }
.tile { border: 1px solid var(--line); border-radius: .5rem; padding: .4rem .7rem; background: var(--soft); }
.tile .n { display: block; font-size: 1.6rem; font-weight: bold; font-variant-numeric: tabular-nums; }
.tile.ok .n, .ok > .fate { color: var(--ok); }
.tile.ng .n, .ng > .fate { color: var(--ng); }
.scroll { overflow-x: auto; -webkit-overflow-scrolling: touch; }
table { border-collapse: collapse; width: 100%; }
th, td { padding: .35rem .5rem; border-bottom: 1px solid var(--line); text-align: left; vertical-align: top; white-space: nowrap; }
thead th { border-bottom: 2px solid var(--line); }
.num { text-align: right; font-variant-numeric: tabular-nums; }
th button { font: inherit; font-weight: bold; color: inherit; background: none; border: 0; padding: 0; cursor: pointer; }
th button:focus-visible { outline: 2px solid #0969da; }
th[aria-sort="ascending"] button::after { content: " ▲"; }
th[aria-sort="descending"] button::after { content: " ▼"; }
.ak { border: 1px solid var(--line); border-left: 4px solid var(--line); border-radius: .4rem; padding: .5rem .8rem; margin: .7rem 0; break-inside: avoid; }
.ak.ng { border-left-color: var(--ng); }
.ak.ok { border-left-color: var(--ok); }
.ak .facts { color: var(--muted); font-size: .9rem; }
.findings { margin: .4rem 0; padding-left: 1.4rem; }
.findings li { margin: .2rem 0; }
.findings pre { margin: 0; white-space: pre-wrap; overflow-wrap: anywhere; }
.tag { display: inline-block; font-size: .8rem; color: var(--muted); border: 1px solid var(--line); border-radius: .3rem; padding: 0 .3rem; }
.empty { color: var(--muted); }
table.weapons { width: auto; font-size: .9rem; }
table.weapons td, table.weapons th { padding: .1rem .6rem .1rem 0; border: 0; }
dl.settings { display: grid; grid-template-columns: max-content 1fr; gap: .2rem 1rem; margin: 0; }
dl.settings dt { color: var(--muted); }
dl.settings dd { margin: 0; }
footer { margin-top: 2rem; color: var(--muted); font-size: .85rem; }
@media (max-width: 40rem) {
  body { padding: .6rem; }
  table.stack thead tr { display: flex; flex-wrap: wrap; gap: .3rem .8rem; }
  #passed thead tr::before { content: "並べ替え"; color: var(--muted); }
  #mailaks thead { display: none; }
  table.stack thead th { border: 0; padding: 0; }
  table.stack tbody tr { display: block; padding: .4rem 0; border-bottom: 1px solid var(--line); }
  table.stack td { display: flex; justify-content: space-between; gap: 1rem; border: 0; padding: .05rem 0; white-space: normal; }
  table.stack td::before { content: attr(data-label); color: var(--muted); }
  dl.settings { grid-template-columns: 1fr; }
  dl.settings dd { margin-bottom: .4rem; }
}
#find { display: flex; flex-wrap: wrap; gap: .5rem; align-items: center; margin: 1rem 0 0; }
#find input { font: inherit; padding: .25rem .5rem; border: 1px solid var(--line); border-radius: .3rem; min-width: 16rem; }
.pager { display: flex; gap: .6rem; align-items: center; margin: .4rem 0; color: var(--muted); }
.pager button { font: inherit; padding: .1rem .6rem; border: 1px solid var(--line); border-radius: .3rem; background: var(--soft); cursor: pointer; }
.pager[hidden], section[hidden] { display: none; }
.pager button:disabled { cursor: auto; opacity: .4; }
@media print {
  body { max-width: none; padding: 0; font-size: 9.5pt; }
  .scroll { overflow: visible; }
  th button { cursor: auto; }
  th button::after { content: none !important; }
  .tile { background: none; }
  #find, .pager, noscript { display: none; }
  h2 { break-after: avoid; }
  tr, .ak { break-inside: avoid; }
  #refused { break-before: page; }
}
@page { size: A4; margin: 15mm 12mm 15mm 15mm; }
)CSS";

// The page keeps its AKs as data (the script elements "aks" and "run") and
// draws them here: the summary, the passing table (sorted as the list file,
// re-sorted by a click on a column, a second click reversing it, rows that
// agree keeping the list's order), the refused AKs, the mail's AKs. Each
// list shows a page of its rows at a time; the search box keeps the AKs
// whose ID, name or pilot holds what is typed. Printing draws every row.
// Every text goes in as text, never as markup.
constexpr std::string_view kScript = R"JS(
(function () {
  "use strict";
  var FATES = @FATES@;
  var UNSETTLED = ["", "決着前に終了", "ng"];
  var SORTS = ["チェック順", "先着順", "機体価値順", "ID順"];
  var PAGE = { rows: 100, cards: 40 };
  function data(id) { return JSON.parse(document.getElementById(id).textContent); }
  var aks = data("aks"), doc = data("run"), run = doc.run, sum = doc.summary, set = run.settings;
  var printing = false, query = "";

  function fate(a) { return a[5] >= 0 ? FATES[a[5]] : UNSETTLED; }
  function rec(a) { return a[7] || []; }
  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined && text !== null) e.textContent = String(text);
    return e;
  }
  function add(parent, child) { parent.appendChild(child); return child; }
  function grouped(n) { return n === undefined || n === null ? "" : String(n).replace(/\B(?=(\d{3})+(?!\d))/g, ","); }
  function section(id) { return document.getElementById(id); }
  function matches(a) {
    if (!query) return true;
    var r = rec(a);
    return [a[3], a[4], r[0]].some(function (t) { return t && t.toLowerCase().indexOf(query) >= 0; });
  }

  // A list drawn a page at a time under `parent`: `draw(items)` makes the
  // rows of one page.
  function Pager(parent, size, draw) {
    this.items = [];
    this.at = 0;
    this.size = size;
    this.draw = draw;
    this.bar = add(parent, el("div", "pager"));
    var self = this;
    this.prev = add(this.bar, el("button", "", "前へ"));
    this.where = add(this.bar, el("span"));
    this.next = add(this.bar, el("button", "", "次へ"));
    this.prev.type = this.next.type = "button";
    this.prev.addEventListener("click", function () { self.at -= self.size; self.show(); });
    this.next.addEventListener("click", function () { self.at += self.size; self.show(); });
  }
  Pager.prototype.set = function (items) { this.items = items; this.at = 0; this.show(); };
  Pager.prototype.show = function () {
    var n = this.items.length, size = printing ? n : this.size;
    if (this.at >= n) this.at = Math.max(0, n - size);
    if (this.at < 0) this.at = 0;
    var end = Math.min(n, this.at + size);
    this.draw(this.items.slice(this.at, end));
    this.bar.hidden = n <= this.size;
    this.where.textContent = (n ? this.at + 1 : 0) + "–" + end + " / " + n;
    this.prev.disabled = this.at === 0;
    this.next.disabled = end >= n;
  };

  // The stopped run, and the counts.
  if (!run.completed) {
    var warn = add(section("top"), el("p", "warn"));
    warn.textContent = "この実行は途中で終わりました（終了コード " + run.exitStatus + "）。" +
      (run.stopReason ? "理由: " + run.stopReason + "。" : "") + "ここにあるのはそれまでの結果です。";
  }
  (function () {
    var s = section("summary");
    function tiles(id, list) {
      var box = add(s, el("div", "tiles"));
      box.id = id;
      list.forEach(function (t) {
        if (t[3] && !t[1]) return;
        var tile = add(box, el("div", "tile " + (t[4] || "")));
        var n = add(tile, el("span", "n", t[1]));
        n.setAttribute("data-count", t[0]);
        add(tile, el("span", "label", t[2]));
      });
    }
    var f = sum.akFiles, m = sum.mail;
    if (run.mode === "check" || f.seen > 0) {
      tiles("filecounts", [["files-seen", f.seen, "AKファイル"], ["files-passed", f.passed, "合格", 0, "ok"],
        ["files-refused", f.refused, "不合格", 0, "ng"], ["files-listed", f.listed, "チェックなしで一覧", 1],
        ["files-notRead", f.notRead, "AKなし"]]);
    }
    if (m) {
      tiles("mailcounts", [["mail-found", m.found, "メール内のAK"], ["mail-saved", m.saved, "保存", 0, "ok"],
        ["mail-refused", m.refused, "不合格", 0, "ng"], ["mail-returned", m.returned, "返却で見送り"],
        ["mail-notNewer", m.notNewer, "新しくなく見送り"], ["mail-notChosen", m.notChosen, "選ばれず"],
        ["mail-incomplete", m.incomplete, "データ不完全"], ["mail-superseded", m.superseded, "後のAKを採用", 1],
        ["mail-notSaved", m.notSaved, "保存できず", 1, "ng"], ["mail-notRead", m.notRead, "AKなし", 1]]);
    }
    add(s, el("p", "meta", "エラー報告 " + run.errorReport + " に " + sum.errorReportEntries +
      " 件、画面表示のみの所見 " + sum.consoleFindings + " 件"));
  })();

  // The passing AKs, in the list file's order.
  var passing = doc.listOrder.map(function (i, p) { return { a: aks[i], place: p + 1 }; });
  var sorted = set.sortMode >= 1 && set.sortMode <= 3;
  var COLUMNS = [
    ["place", "順位", 1, function (r) { return r.place; }],
    ["number", "No.", 1, function (r) { return r.a[1]; }],
    ["id", "ID", 0, function (r) { return r.a[3]; }],
    ["name", "機体名", 0, function (r) { return rec(r.a)[0]; }],
    ["pilot", "パイロット", 0, function (r) { return r.a[4]; }],
    [null, "備考", 0, function (r) { return rec(r.a)[sorted ? 2 : 1]; }],
    ["value", "価値 (Cr)", 1, function (r) { return rec(r.a)[3]; }],
    ["weight", "重量", 1, function (r) { return rec(r.a)[4]; }],
    ["arrival", "到着", 0, function (r) { return r.a[6]; }]
  ];
  var table = null, passpager = null, order = passing;
  (function () {
    var s = section("passing");
    var unchecked = passing.some(function (r) { return r.a[5] === 2; });
    var h = add(s, el("h2", "", (unchecked ? "一覧に載ったAK" : "合格したAK") + "（" + passing.length + "）"));
    h.id = "passinghead";
    if (!passing.length) { add(s, el("p", "empty", "ありません。")); return; }
    add(s, el("p", "meta", run.listFile + " と同じ " + (SORTS[set.sortMode] || SORTS[0]) + "。列の見出しを押すと並べ替えます。"));
    var scroll = add(s, el("div", "scroll"));
    table = add(scroll, el("table", "stack"));
    table.id = "passed";
    var tr = add(add(table, el("thead")), el("tr"));
    COLUMNS.forEach(function (c) {
      var th = add(tr, el("th", c[2] ? "num" : ""));
      th.scope = "col";
      if (!c[0]) { th.textContent = c[1]; return; }
      th.setAttribute("data-key", c[0]);
      if (c[0] === "place") th.setAttribute("aria-sort", "ascending");
      var b = add(th, el("button", "", c[1]));
      b.type = "button";
      b.addEventListener("click", function () { sortby(th, c); });
    });
    var body = add(table, el("tbody"));
    passpager = new Pager(s, PAGE.rows, function (rows) {
      var f = document.createDocumentFragment();
      rows.forEach(function (r) {
        var row = add(f, el("tr", fate(r.a)[2]));
        COLUMNS.forEach(function (c) {
          var v = c[3](r);
          var td = add(row, el("td", c[0] === "id" ? "mono" : c[2] ? "num" : "",
            c[0] === "value" || c[0] === "weight" ? grouped(v) : v));
          td.setAttribute("data-label", c[1]);
        });
      });
      body.textContent = "";
      body.appendChild(f);
    });
  })();
  function cmp(c) {
    return function (x, y) {
      var a = c[3](x), b = c[3](y);
      if (a === b) return 0;
      if (a === null || a === undefined) return 1;
      if (b === null || b === undefined) return -1;
      return a < b ? -1 : 1;
    };
  }
  function sortby(th, c) {
    var down = th.getAttribute("aria-sort") === "ascending";
    var by = cmp(c);
    order = passing.slice().sort(function (x, y) { var d = by(x, y); return (down ? -d : d) || x.place - y.place; });
    Array.prototype.forEach.call(table.tHead.rows[0].cells, function (h) { h.removeAttribute("aria-sort"); });
    th.setAttribute("aria-sort", down ? "descending" : "ascending");
    showpassing();
  }
  function showpassing() {
    if (!passpager) return;
    var rows = order.filter(function (r) { return matches(r.a); });
    passpager.set(rows);
    section("passinghead").textContent = section("passinghead").textContent.replace(/（.*）$/, "（" +
      (query ? rows.length + " / " : "") + passing.length + "）");
  }

  // An AK with its findings, as the error report (or the console) shows
  // them; blank lines at their end left out.
  function card(a) {
    var r = rec(a), art = el("article", "ak " + fate(a)[2]);
    var h = add(art, el("h3"));
    if (a[1] !== null) { add(h, el("span", "no", a[1])); h.appendChild(document.createTextNode(" ")); }
    add(h, el("span", "akid mono", a[3]));
    h.appendChild(document.createTextNode(" "));
    add(h, el("span", "akname", r[0] || ""));
    h.appendChild(document.createTextNode("／"));
    add(h, el("span", "akpilot", a[4]));
    var facts = [];
    if (a[7]) {
      facts.push("価値 " + grouped(r[3]) + " Cr", "重量 " + grouped(r[4]), "フレーム " + r[5]);
      if (r[1]) facts.push(r[1]);
    }
    if (a[0] === 1) facts.push(fate(a)[1]);
    if (a[9]) facts.push.apply(facts, a[9].filter(function (t) { return t; }));
    var p = add(art, el("p", "facts"));
    if (a[2] !== null) add(p, el("code", "", a[2]));
    p.appendChild(document.createTextNode((a[2] !== null && facts.length ? " · " : "") + facts.join(" · ")));
    var ol = add(art, el("ol", "findings"));
    a[8].forEach(function (f) {
      var li = add(ol, el("li", f[0] ? "console" : ""));
      var text = f[1].replace(/[ \n]+$/, "");
      if (text) add(li, el("pre", "", text)); else add(li, el("span", "empty", "（本文のない項目）"));
      if (f[0]) { li.appendChild(document.createTextNode(" ")); add(li, el("span", "tag", "画面表示のみ")); }
      if (!f[2]) { li.appendChild(document.createTextNode(" ")); add(li, el("span", "tag", "エラー報告に書けず")); }
    });
    if (a[7] && r[6].length) {
      var w = add(art, el("table", "weapons"));
      var hr = add(add(w, el("thead")), el("tr"));
      [["", ""], ["武装", ""], ["タイプ", ""], ["攻撃目標", "num"], ["使用回数", "num"]].forEach(function (c) {
        add(hr, el("th", c[1], c[0]));
      });
      var wb = add(w, el("tbody"));
      r[6].forEach(function (x) {
        var tr = add(wb, el("tr"));
        x.forEach(function (v, k) { add(tr, el("td", k === 0 || k >= 3 ? "num" : "", v)); });
      });
    }
    return art;
  }
  function cards(id, title, list, always) {
    var s = section(id);
    if (!list.length && !always) { s.hidden = true; return null; }
    var h = add(s, el("h2", "", title + "（" + list.length + "）"));
    if (!list.length) add(s, el("p", "empty", "ありません。"));
    var box = add(s, el("div"));
    var pager = new Pager(s, PAGE.cards, function (items) {
      var f = document.createDocumentFragment();
      items.forEach(function (a) { f.appendChild(card(a)); });
      box.textContent = "";
      box.appendChild(f);
    });
    return function () {
      var shown = list.filter(matches);
      pager.set(shown);
      h.textContent = title + "（" + (query ? shown.length + " / " : "") + list.length + "）";
    };
  }
  var refused = aks.filter(function (a) { return a[5] === 1; });
  var noted = aks.filter(function (a) { return a[5] !== 1 && a[8].length; });
  var showrefused = cards("refused", "不合格のAK", refused, true);
  var shownoted = cards("noted", "所見のあるその他のAK", noted, false);

  // The AKs of the mail file.
  var showmail = (function () {
    var s = section("mail");
    if (!sum.mail) { s.hidden = true; return null; }
    var list = aks.filter(function (a) { return a[0] === 1; });
    var h = add(s, el("h2"));
    add(h, document.createTextNode("メール "));
    add(h, el("code", "", run.mailFile));
    var count = add(h, el("span", "", " のAK（" + list.length + "）"));
    if (!list.length) { add(s, el("p", "empty", "見つかりませんでした。")); return null; }
    // Each column by the place of its value in the row drawn below; the
    // mail's columns only where a mail gives them.
    var cols = [["No.", "num", 0], ["ID", "mono", 1], ["機体名", "", 2], ["パイロット", "", 3], ["価値 (Cr)", "num", 4],
      ["結果", "fate", 5], ["保存先", "mono", 6]];
    if (list.some(function (a) { return a[9]; })) cols.push(["差出人", "", 7], ["日付", "", 8]);
    if (list.some(function (a) { return a[9] && a[9][2]; })) cols.push(["件名", "", 9]);
    var t = add(add(s, el("div", "scroll")), el("table", "stack"));
    t.id = "mailaks";
    var hr = add(add(t, el("thead")), el("tr"));
    cols.forEach(function (c) { add(hr, el("th", c[1] === "num" ? "num" : "", c[0])); });
    var body = add(t, el("tbody"));
    var pager = new Pager(s, PAGE.rows, function (items) {
      var f = document.createDocumentFragment();
      items.forEach(function (a) {
        var m = a[9] || ["", "", ""];
        var values = [a[1], a[3], rec(a)[0], a[4], grouped(rec(a)[3]), fate(a)[1], a[2], m[0], m[1], m[2]];
        var tr = add(f, el("tr", fate(a)[2]));
        cols.forEach(function (c) { add(tr, el("td", c[1], values[c[2]])).setAttribute("data-label", c[0]); });
      });
      body.textContent = "";
      body.appendChild(f);
    });
    return function () {
      var shown = list.filter(matches);
      pager.set(shown);
      count.textContent = " のAK（" + (query ? shown.length + " / " : "") + list.length + "）";
    };
  })();

  // Files that held no AK.
  (function () {
    var files = aks.filter(function (a) { return a[0] === 0 && a[5] === 3; });
    var s = section("unread");
    if (!files.length) { s.hidden = true; return; }
    add(s, el("h2", "", "AKのないファイル（" + files.length + "）"));
    var ul = add(s, el("ul"));
    files.forEach(function (a) { add(add(ul, el("li")), el("code", "", a[2])); });
  })();

  // The settings of the run.
  (function () {
    var s = section("settings"), l = set.limits;
    add(s, el("h2", "", "この実行の設定"));
    var dl = add(s, el("dl", "settings"));
    function row(label, value) { add(dl, el("dt", "", label)); add(dl, el("dd", "", value)); }
    function span(r, unit) { return r.min + " 〜 " + r.max + (unit || ""); }
    function pair(p, joiner) { return p ? p.first + (p.second !== null ? joiner + p.second : "") : "なし"; }
    function names(n) { return n.length ? n.join("、") : "なし"; }
    row("機体価値", span(l.value, " Cr"));
    row("機体重量", span(l.weight));
    row("戦歴", span(l.battles));
    row("勝ち数", span(l.wins));
    row("反応速度", span(l.speed));
    row("武装の使用回数", l.uses.min + " 以上 " + l.uses.max + " 未満");
    row("盾防御率の合計", span(l.shield, "%"));
    row("攻撃レンジ", set.range === null ? "制限なし" : set.range + " まで");
    row("反応増幅装置", set.reactionAmplifierBanned ? "禁止" : "制限なし");
    row("武器バージョン", set.weaponVersion === null ? "指定なし" : set.weaponVersion);
    row("禁止タイプ", pair(set.bannedTypes, " かつ "));
    row("第一武装の必須タイプ", pair(set.firstWeaponRequiredTypes, " または全部 "));
    row("第一武装の禁止タイプ", pair(set.firstWeaponBannedTypes, " かつ "));
    row("使用禁止の名前", names(set.bannedNames));
    row("必須の名前", names(set.requiredNames));
    row("武装データ", set.weaponData.directory + (set.weaponData.inUse ? "（チェックに使用）" : "（使用せず）"));
    row("ログ", set.log ? set.log.file + "（加算 " + set.log.add + " Cr" + (set.log.mtlResetRefused ? "、MTLの初期化禁止" : "") +
      "）" : "なし");
    if (set.pilot) row("パイロット指定", set.pilot.name + " " + set.pilot.file);
    row("並び順", SORTS[set.sortMode] || SORTS[0]);
    row("AKファイル", run.akPattern);
    if (run.mailFile !== null) row("メール", run.mailFile + " → " + run.mailDirectory);
  })();

  function showall() {
    showpassing();
    [showrefused, shownoted, showmail].forEach(function (f) { if (f) f(); });
  }
  var box = document.getElementById("q");
  box.addEventListener("input", function () { query = box.value.trim().toLowerCase(); showall(); });
  window.addEventListener("beforeprint", function () { printing = true; showall(); });
  window.addEventListener("afterprint", function () { printing = false; showall(); });
  showall();
  if (window.performance && performance.mark) performance.mark("tavro-drawn");
})();
)JS";

}  // namespace

// The view is of a literal, so it stays good for the whole run and nothing is copied. The rules
// here lean on names that the script gives out: the ids "passed" and "mailaks", the classes "ok"
// and "ng", and the attribute data-label, which the narrow layout prints before each cell once the
// column heads no longer stand above them. A name changed on one side must change on the other.
// The rule for .pager[hidden] is needed because display: flex on .pager would otherwise override
// what the hidden attribute does.
std::string_view pagestyle() { return kStyle; }
namespace {

// The page's table of fates, [JSON name, label, tone class] each, from
// the program's; its lines filled to 100 characters.
std::string fatesscript() {
    // Indexed by the number of a fate's tone, without a range check, so the tone's values must run
    // from 0 to 2 in this order; a further tone needs a further string here. The strings are class
    // names: the script sets them on table rows and cards, and the style colours .ok and .ng by
    // them.
    constexpr std::array<const char*, 3> tones{"", "ok", "ng"};
    // The mark in the script comes straight after "var FATES = ", so this bracket ends up on that
    // same line and the entries start on the next one.
    std::string out = "[\n";
    // Three blanks, not four, because each entry puts one blank before itself: the first entry of
    // a line thus begins after four. The length 3 also serves below as the sign that a line holds
    // no entry yet, so the two must change together.
    std::string line = "   ";
    // Counts characters rather than bytes, since the labels are Japanese: "合格" takes six bytes in
    // UTF-8 but counts as 2. With size() the lines would be broken well before 100 characters. A
    // wide character still counts as one, so this is no measure of columns on a screen.
    auto width = [](const std::string& text) {
        // In UTF-8 the second and later bytes of a character have the top bits 10, so masking with
        // 0xC0 leaves 0x80 for them and for no other byte. For "合", bytes E5 90 88, the masked
        // values are C0, 80 and 80: only the first is counted, which makes one character.
        return std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    // Entry i of the script's array must be row i of the table, for the script looks a fate up by
    // its number; a row left out or moved here would give every later fate a wrong label. The
    // script also compares that number with 1, 2 and 3 directly, to choose the refused AKs, the
    // heading of the passing table and the files without an AK, so a new order of the fates has to
    // be carried into those tests as well.
    for (std::size_t i = 0; i < kFates; ++i) {
        // The table is indexed without a check and must have at least kFates rows; the same
        // constant sizes the counts that the recorder keeps by fate.
        const FateFacts& f = kFateTable[i];
        // The label's bytes are taken over as they are, with no conversion, so it must already be
        // UTF-8 with elements of one byte, as its size is used as the number of bytes. Nothing is
        // escaped: a double quote, a backslash or a line break in a name or label would break the
        // script's string. The comma belongs to the entry, and the last one has none. A row with
        // name "a", label "合格" and tone 1, not the last, gives ["a", "合格", "ok"], which with its
        // comma is 18 characters in 22 bytes.
        std::string entry = "[\"" + std::string(f.json) + "\", \"" +
                            std::string(reinterpret_cast<const char*>(f.label.data()), f.label.size()) + "\", \"" +
                            tones[static_cast<std::size_t>(f.tone)] + "\"]" + (i + 1 < kFates ? "," : "");
        // The added 1 is the blank that will stand between the line and the entry. A line of 60
        // characters takes an entry of 39, making exactly 100, but not one of 40, making 101. The
        // test of the size keeps a line without entries from being written out: an entry too long
        // for any line then stands alone on one that is longer than 100, instead of following an
        // empty one. Bytes do for that test, since the indent is plain ASCII.
        if (line.size() > 3 && width(line) + 1 + width(entry) > 100) {
            // The line's last entry already ends in its comma, so a line break is all that is
            // needed between two lines.
            out += line + "\n";
            // Back to the bare indent, the same as at the start, so that the size test sees the
            // new line as empty.
            line = "   ";
        }
        // Reached whether or not a line was just written out: the entry that did not fit becomes
        // the first of the new line, and none is lost.
        line += " " + entry;
    }
    // The loop writes a line out only when a further entry needs room, so the last line is still
    // waiting here and has to be added. The closing bracket is indented by two blanks to stand
    // under the script's "var"; the semicolon after it is the one that follows the mark in the
    // script.
    return out + line + "\n  ]";
}

}  // namespace

// In the script that this gives, showall() is the way to redraw: typing in the search box and the
// events around printing only set query or printing and call it, and each list then filters its
// AKs and starts its pager at the first page again. With 250 rows at 100 a page, the last page
// reads "201–250 / 250" and its next button is off; while printing, the page size is the number of
// rows, so all 250 are drawn. A column's missing values sort last when ascending and first when
// descending, because a second click negates the whole comparison.
std::string_view pagescript() {
    // Built at the first call and kept, so that later pages cost no further search or copy. The
    // language runs the initialiser of a local static once even when threads call together, and as
    // the string is const afterwards, views given out earlier stay good.
    static const std::string script = [] {
        // A copy is needed because the literal cannot be changed and the text grows when the table
        // goes in. The script's own Japanese comes from ordinary literals, so it is in UTF-8 like
        // the labels only if this file is compiled that way; otherwise the page would mix two
        // encodings.
        std::string text(kScript);
        // Must match the script's text letter for letter, and stand there just once: only the
        // first occurrence is replaced, and a second would stay in the page as a syntax error.
        const std::string_view mark = "@FATES@";
        // If the mark were missing, find() would give npos and replace() would throw
        // std::out_of_range, so a script without its table is never handed out. The static would
        // then count as not yet built, and the next call would try again.
        text.replace(text.find(mark), mark.size(), fatesscript());
        return text;
    }();
    // The view points into the static string, not into a temporary, so a caller may keep it while
    // the program runs. Each call gives the same bytes.
    return script;
}

}  // namespace tavro::report
