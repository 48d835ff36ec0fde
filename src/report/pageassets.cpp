// Compiled with UTF-8 literals, as the page is (see CMakeLists.txt).
#include "report/pageassets.h"

namespace tavro::report {

namespace {

// The class names and ids are a contract with the page writer: "ok" and "ng" colour tiles, cards
// and the fate cell of a row, and "stack" marks the tables that a narrow screen turns into blocks.
// There each cell shows its data-label in front of its value, since the column heads no longer
// stand above it, so a cell without that attribute loses its name. The head of #passed stays
// visible because its buttons do the sorting; that of #mailaks has none and is hidden. A new
// column needs its data-label too.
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
@media print {
  body { max-width: none; padding: 0; font-size: 10pt; }
  .scroll { overflow: visible; }
  th button { cursor: auto; }
  .tile { background: none; }
  h2 { break-after: avoid; }
  tr, .ak { break-inside: avoid; }
}
@page { margin: 12mm; }
)CSS";

// The passing table sorts by the numbers in each row's data attributes;
// a second click on a column reverses it. Rows that agree keep the run's
// order.
constexpr std::string_view kScript = R"JS(
(function () {
  var table = document.getElementById("passed");
  if (!table) return;
  var body = table.tBodies[0];
  var heads = table.tHead.rows[0].cells;
  function key(row, name) { return Number(row.getAttribute("data-" + name)); }
  function sortby(th) {
    var name = th.getAttribute("data-key");
    var down = th.getAttribute("aria-sort") === "ascending";
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function (a, b) {
      var d = key(a, name) - key(b, name);
      return (down ? -d : d) || key(a, "place") - key(b, "place");
    });
    for (var i = 0; i < heads.length; i++) heads[i].removeAttribute("aria-sort");
    th.setAttribute("aria-sort", down ? "descending" : "ascending");
    rows.forEach(function (row) { body.appendChild(row); });
  }
  Array.prototype.forEach.call(heads, function (th) {
    var button = th.querySelector("button");
    if (button) button.addEventListener("click", function () { sortby(th); });
  });
})();
)JS";

}  // namespace

// The view points at a literal that lives as long as the program, so a caller may keep it without
// a copy. The text goes into a style element as it stands, not escaped, because escaping would
// spoil the quotes and the ">" of its selectors; it must therefore never contain a closing style
// tag.
std::string_view pagestyle() { return kStyle; }
// The script looks up the table with the id "passed" as soon as it runs, so it has to come after
// the table in the page; with no such table it does nothing. Each data-key of a column head needs
// a data attribute of the same name in every row, holding a number: texts are sorted by ranks that
// the page writer works out. An empty attribute counts as 0. Ties fall back to data-place, which
// stays ascending even when the column is reversed. As the place column starts out marked
// ascending, the first click on it turns the table round.
std::string_view pagescript() { return kScript; }

}  // namespace tavro::report
