// SPDX-License-Identifier: GPL-3.0-or-later
// What every script of the page reads: the tables the core wrote out, the page's elements,
// the language and separator chosen, and the page's texts in that language. The page's
// scripts share one global scope, loaded in order by index.html.
'use strict';

const tables = self.quillmarTables;
const $ = (id) => document.getElementById(id);
const FieldIds = ['diameter', 'length', 'nozzle', 'rpm', 'thickness', 'h-from', 'h-to',
  'alpha-from', 'alpha-to'];
// The main window's tooltips, in the language table's order.
const TipIds = [null, 'diameter', 'length', 'nozzle', 'material', 'rpm', 'thickness', 'h-from',
  'h-to', 'alpha-from', 'alpha-to', 'solve', 'lang', null, null, null, 'series-run', 'add', 'reset'];
// A long run shows its progress and Cancel after this long, as the desktop does.
const ProgressDelay = 500;

const langIndex = () => ($('lang').value === 'en' ? 1 : 0);
const texts = () => tables.langs[langIndex()];
const separator = () => $('decimal-separator').value;
function localTime() {
  const d = new Date();
  return { year: d.getFullYear(), month: d.getMonth() + 1, day: d.getDate(),
           hour: d.getHours(), minute: d.getMinutes() };
}

// ---- Texts -------------------------------------------------------------------------------

function text(key) {
  const [list, index] = key.split(' ');
  const value = texts()[list];
  return index === undefined ? value : value[Number(index)];
}

function applyTexts() {
  const t = texts();
  document.documentElement.lang = t.Code;
  for (const element of document.querySelectorAll('[data-text]'))
    element.textContent = text(element.dataset.text);
  TipIds.forEach((id, i) => {
    if (id) $(id).title = t.Tips[i] + (FieldIds.includes(id) ? '\n' + t.Tips[0] : '');
  });
  $('velocity').title = t.Tips[4];
  $('decimal-separator').title = t.Tips[0];
  fillMaterials();
  fillSelect($('series-field'), t.SeriesFields);
  const header = $('set').tHead;
  header.replaceChildren(row(t.TableColumns, 'th'));
}

function fillSelect(select, items) {
  const chosen = select.selectedIndex;
  select.replaceChildren(...items.map((item, i) => new Option(item, String(i))));
  select.selectedIndex = Math.max(0, Math.min(chosen, items.length - 1));
}

function fillMaterials() {
  fillSelect($('material'), tables.materials[separator()].map(
    (m) => `${m.name} — ${m.velocity} ${texts().Units[5]}`));
}

function row(cells, tag = 'td') {
  const tr = document.createElement('tr');
  for (const cell of cells) {
    const td = document.createElement(tag);
    td.textContent = cell;
    tr.append(td);
  }
  return tr;
}
