// SPDX-License-Identifier: GPL-3.0-or-later
// The page: the form, the log and summary, the set, the series and the graph, over the core
// that runs in a worker. It computes nothing itself; window.quillmar (see the README) is the
// same way in for scripts and tests.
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

// ---- The worker and its requests ----------------------------------------------------------

const cancelFlag = self.crossOriginIsolated ? new Int32Array(new SharedArrayBuffer(4)) : null;
const workerUrl = URL.createObjectURL(new Blob([self.quillmarWorkerSource],
  { type: 'text/javascript' }));
let worker = null;
let nextId = 1;
const pending = new Map();
let long = null; // the long request under way: {id, snapshot}

function startWorker() {
  worker = new Worker(workerUrl);
  worker.onmessage = (e) => {
    const { id, result, error, progress } = e.data;
    const request = pending.get(id);
    if (!request) return;
    if (progress) {
      request.onProgress?.(progress);
      return;
    }
    pending.delete(id);
    if (error !== undefined) request.reject(new Error(error));
    else request.resolve(result);
  };
  return call('init', null, null, { flag: cancelFlag?.buffer });
}

function call(op, args, onProgress, extra = {}) {
  const id = nextId++;
  return new Promise((resolve, reject) => {
    pending.set(id, { resolve, reject, onProgress, op });
    worker.postMessage({ id, op, args, ...extra });
  });
}

// A request that may take long: the page shows its progress and Cancel after half a second.
// Without a shared flag (a page opened from disk) Cancel ends the worker and starts another
// with the set as it was before the request.
async function callLong(op, args, describe) {
  if (cancelFlag) Atomics.store(cancelFlag, 0, 0);
  const snapshot = cancelFlag ? null : await call('setFile', []);
  const started = performance.now();
  const request = call(op, args, (p) => {
    if (performance.now() - started >= ProgressDelay) showProgress(describe(p));
  });
  long = { id: nextId - 1, snapshot };
  setBusy(true);
  const timer = setTimeout(() => {
    if (long) {
      $('cancel').hidden = false;
      if (!$('progress').textContent) showProgress(describe({ share: 0, count: 0 }));
    }
  }, ProgressDelay);
  try {
    return await request;
  } finally {
    clearTimeout(timer);
    long = null;
    setBusy(false);
    showProgress('');
  }
}

async function cancel() {
  if (!long) return;
  if (cancelFlag) {
    Atomics.store(cancelFlag, 0, 1);
    return;
  }
  const { id, snapshot } = long;
  worker.terminate();
  const request = pending.get(id);
  for (const [, r] of pending) r.reject(new Error('cancelled'));
  pending.clear();
  await startWorker();
  if (snapshot?.length) await call('openSet', { text: new TextDecoder().decode(snapshot),
    lang: langIndex(), replace: true });
  request?.resolve({ cancelled: true, error: null, log: texts().Progress[0] + '\n', summary: [],
    best: null });
}

function setBusy(busy) {
  document.body.classList.toggle('busy', busy);
  for (const id of ['solve', 'add', 'reset', 'series-run', 'open'])
    $(id).disabled = busy || (id === 'add' && !lastRunAccepted);
  if (!busy) $('cancel').hidden = true;
}

function showProgress(text) {
  $('progress').textContent = text;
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

// ---- The log, drawn only where it is in sight --------------------------------------------

const logView = {
  text: '',
  starts: new Uint32Array(1), // where each line starts; one more entry marks the end
  count: 0,
  lineHeight: 16,

  set(text) {
    this.text = text;
    const starts = [0];
    for (let i = text.indexOf('\n'); i !== -1; i = text.indexOf('\n', i + 1)) starts.push(i + 1);
    if (starts[starts.length - 1] !== text.length) starts.push(text.length + 1);
    this.starts = Uint32Array.from(starts);
    this.count = starts.length - 1;
    const box = $('log');
    this.lineHeight = parseFloat(getComputedStyle(box.querySelector('.log-lines')).lineHeight)
      || 16;
    box.querySelector('.log-height').style.height = `${this.count * this.lineHeight}px`;
    box.scrollTop = 0;
    this.draw();
  },

  draw() {
    const box = $('log');
    const first = Math.max(0, Math.floor(box.scrollTop / this.lineHeight) - 5);
    const last = Math.min(this.count, first + Math.ceil(box.clientHeight / this.lineHeight) + 10);
    const lines = box.querySelector('.log-lines');
    lines.style.transform = `translateY(${first * this.lineHeight}px)`;
    lines.textContent = last > first
      ? this.text.slice(this.starts[first], this.starts[last] - 1) : '';
  },
};

// ---- Runs --------------------------------------------------------------------------------

let lastRunAccepted = false;

function formInput() {
  const input = {};
  for (const id of FieldIds) input[id] = $(id).value;
  const velocity = $('velocity').value;
  if (velocity.trim() !== '') input.velocity = velocity;
  else input.material = $('material').value;
  input.lang = $('lang').value;
  input['decimal-separator'] = separator();
  return input;
}

const AssumptionIds = ['band', 'pass-limit', 'efficiency', 'density', 'price', 'wire-diameter',
  'wires', 'pitch', 'surface-speed', 'run-off', 'allowance', 'hourly-cost'];

// The check's and the plan's assumptions as typed, keyed by the command line's option names.
function assumptions() {
  return Object.fromEntries(AssumptionIds.map((id) => [id, $(id).value]));
}

// The check's rows, and its warning signs at the summary rows it finds implausible.
function showCheck(check) {
  const warnings = check?.warnings ?? [];
  [...$('summary').tBodies[0].rows].forEach((tr, i) => {
    tr.cells[2].textContent = warnings[i] ? '⚠' : '';
    tr.cells[2].title = warnings[i] ?? '';
    tr.classList.toggle('warning', Boolean(warnings[i]));
  });
  $('check').tBodies[0].replaceChildren(...(check?.rows ?? []).map((r) => {
    const tr = row([r.key, r.value]);
    tr.classList.toggle('warning', r.outOfRange);
    return tr;
  }));
}

// The plan of the last input read, as quillmar-cli --plan prints it.
function showPlan(plan) {
  $('plan-notice').textContent = plan?.notice ?? '';
  $('plan').tBodies[0].replaceChildren(...(plan?.rows ?? []).map((r) => {
    const tr = row([r.key, r.value]);
    tr.classList.toggle('warning', r.warning);
    return tr;
  }));
}

// A change of an assumption checks and plans the last run again; a text that is not a number
// in range is named, its last good value staying in use.
async function recheck() {
  const result = await call('check', [assumptions(), langIndex(), separator()]);
  $('check-error').textContent = result.error ?? '';
  if (result.error) return;
  showCheck(result.check);
  showPlan(result.plan);
}

function showRun(result) {
  logView.set(result.log);
  $('summary').tBodies[0].replaceChildren(...result.summary.map((r) => row([r.key, r.value, ''])));
  showCheck(result.check);
  showPlan(result.plan);
  $('check-error').textContent = result.checkError ?? '';
  $('error').textContent = result.error ?? '';
  lastRunAccepted = result.best !== null;
  $('add').disabled = !lastRunAccepted;
}

async function solve(given) {
  await ready;
  // What a script leaves out is what the page is set to, as the command line takes the locale.
  const input = { lang: $('lang').value, 'decimal-separator': separator(), ...given };
  const t = tables.langs[input.lang === 'en' ? 1 : 0];
  const result = await callLong('solve', { input, time: localTime(), assumptions: assumptions() },
    (p) => `${t.Progress[1]}: ${Math.round(p.share * 100)} % · ${t.Progress[2]}: ${p.count}`);
  showRun(result);
  return result;
}

async function solveForm() {
  const result = await solve(formInput());
  if (result.status === 1) focusFirstBadField();
}

// After a conversion failure the first field whose text is not a number takes the focus.
function focusFirstBadField() {
  const number = /^\s*[+-]?(\d+([.,]\d*)?|[.,]\d+)([eE][+-]?\d+)?\s*$/;
  const bad = FieldIds.map($).find((f) => !number.test(f.value));
  if (bad) {
    bad.focus();
    bad.select();
  }
}

// ---- The set -----------------------------------------------------------------------------

async function refreshSet() {
  const rows = await call('setRows', [separator()]);
  $('set-count').textContent = String(rows.length);
  $('set').tBodies[0].replaceChildren(...rows.map((r) => row(r)));
  await refreshGraph();
}

async function add() {
  await call('add', []);
  await refreshSet();
}

async function reset() {
  await call('reset', []);
  await refreshSet();
}

function download(bytes, name, type) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type }));
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 60000);
}

async function openSetFile(file) {
  const count = Number($('set-count').textContent);
  let replace = true;
  if (count > 0) {
    const answer = await ask(texts().SetFile[12], [texts().SetFile[13], texts().SetFile[14],
      texts().SetFile[11]]);
    if (answer === 2 || answer === null) return;
    replace = answer === 1;
  }
  const t = texts();
  const result = await callLong('openSet',
    { text: await file.text(), lang: langIndex(), replace },
    (p) => `${t.SetFile[18]} · ${t.SetFile[19]}: ${p.count}`);
  $('error').textContent = result.error && !result.cancelled ? result.error : '';
  await refreshSet();
}

// A question with buttons; resolves to the button's index, or null when dismissed.
function ask(question, buttons) {
  const dialog = document.createElement('dialog');
  const p = document.createElement('p');
  p.textContent = question;
  const form = document.createElement('form');
  form.method = 'dialog';
  buttons.forEach((label, i) => {
    const b = document.createElement('button');
    b.value = String(i);
    b.textContent = label;
    form.append(b);
  });
  dialog.append(p, form);
  document.body.append(dialog);
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => {
      dialog.remove();
      resolve(dialog.returnValue === '' ? null : Number(dialog.returnValue));
    });
    dialog.showModal();
  });
}

// ---- The series --------------------------------------------------------------------------

async function runSeries() {
  const t = texts();
  const field = Number($('series-field').value);
  const result = await callLong('series', {
    input: formInput(), field, from: $('series-from').value, to: $('series-to').value,
    step: $('series-step').value,
  }, (p) => `${t.Series[14]}: ${Math.round(p.share * 100)} % · ${t.Series[11]}: ${p.count}`);
  if (result.error && !result.cancelled) {
    $('series-result').textContent = result.error;
    return result;
  }
  const parts = [`${t.Series[11]}: ${result.succeeded ?? 0}`];
  if (result.failed) parts.push(`${t.Series[12]}: ${result.failed}`);
  if (result.cancelled) parts.push(t.Series[13]);
  $('series-result').textContent = parts.join(' · ');
  // The graph opens on the varied input: D, L, d and Δ follow the dependency list's first
  // seven items; n and V1 stand among them.
  const items = [5, 1, 7, 8, 9, 10];
  $('graph-item').value = String(items[field]);
  $('graph-value').value = String(await call('mostVarying', []));
  await refreshSet();
  return result;
}

// ---- The graph ---------------------------------------------------------------------------

let graph = null;

async function refreshGraph() {
  const value = Number($('graph-value').value || 0);
  const item = Number($('graph-item').value || 0);
  graph = await call('graph', [item, value, langIndex(), separator()]);
  fillSelect($('graph-value'), graph.values);
  fillSelect($('graph-item'), graph.items);
  $('graph-value').value = String(value);
  $('graph-item').value = String(item);
  drawGraph();
}

// The graph's picture: the core's axes and ticks, the line, its points and each point's mark,
// as the desktop's graph draws them. One drawing serves the page and both downloads; the
// page's own follows the light or dark scheme through CSS, a download is always dark on white.
const GraphMargin = { left: 80, right: 20, top: 40, bottom: 60 };

function graphScale(width, height) {
  const m = GraphMargin;
  const spanX = graph.bottom.max - graph.bottom.min || 1;
  const spanY = graph.left.max - graph.left.min || 1;
  return {
    x: (x) => m.left + (x - graph.bottom.min) / spanX * (width - m.left - m.right),
    y: (y) => height - m.bottom - (y - graph.left.min) / spanY * (height - m.top - m.bottom),
  };
}

function graphSvg(width, height, colours) {
  const { x: sx, y: sy } = graphScale(width, height);
  const m = GraphMargin;
  const esc = (s) => String(s).replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
  const parts = [`<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
    `viewBox="0 0 ${width} ${height}" font-family="sans-serif" font-size="12" ` +
    `fill="${colours.text}">`];
  if (colours.background)
    parts.push(`<rect width="100%" height="100%" fill="${colours.background}"/>`);
  parts.push(`<text x="${width / 2}" y="20" text-anchor="middle" font-size="14">` +
    `${esc(graph.title)}</text>`);
  for (const t of graph.bottom.ticks) {
    parts.push(`<line x1="${sx(t.value)}" x2="${sx(t.value)}" y1="${m.top}" ` +
      `y2="${height - m.bottom}" stroke="${colours.grid}"/><text x="${sx(t.value)}" ` +
      `y="${height - m.bottom + 16}" text-anchor="middle">${esc(t.text)}</text>`);
  }
  for (const t of graph.left.ticks) {
    parts.push(`<line x1="${m.left}" x2="${width - m.right}" y1="${sy(t.value)}" ` +
      `y2="${sy(t.value)}" stroke="${colours.grid}"/><text x="${m.left - 6}" ` +
      `y="${sy(t.value) + 4}" text-anchor="end">${esc(t.text)}</text>`);
  }
  parts.push(`<text x="${width / 2}" y="${height - 16}" text-anchor="middle">` +
    `${esc(graph.bottom.title)}</text><text transform="translate(16 ${height / 2}) ` +
    `rotate(-90)" text-anchor="middle">${esc(graph.left.title)}</text>`);
  const points = graph.points.map((p) => `${sx(p.x)},${sy(p.y)}`).join(' ');
  parts.push(`<polyline points="${points}" fill="none" stroke="${colours.line}" ` +
    'stroke-width="1.5"/>');
  for (const p of graph.points) {
    parts.push(`<circle cx="${sx(p.x)}" cy="${sy(p.y)}" r="4" fill="${colours.line}"/>`);
    if (p.mark) parts.push(`<text x="${sx(p.x) + 6}" y="${sy(p.y) - 6}">${esc(p.mark)}</text>`);
  }
  parts.push('</svg>\n');
  return parts.join('\n');
}

const GraphHeight = 320;
const ExportSize = { width: 800, height: 480 };
const ExportColours = { background: 'white', text: 'black', grid: '#ddd', line: '#c0c' };

function drawGraph() {
  const box = $('graph');
  if (!graph || graph.points.length === 0) {
    box.textContent = texts().Web[11];
    return;
  }
  const style = getComputedStyle(document.body);
  box.innerHTML = graphSvg(Math.max(280, box.clientWidth), GraphHeight, {
    text: 'currentColor', grid: 'rgba(128,128,128,0.25)',
    line: style.getPropertyValue('--graph').trim() || '#c0c' });
}

function graphPng() {
  const { width, height } = ExportSize;
  const image = new Image();
  const url = URL.createObjectURL(new Blob([graphSvg(width, height, ExportColours)],
    { type: 'image/svg+xml' }));
  image.onload = () => {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.getContext('2d').drawImage(image, 0, 0);
    URL.revokeObjectURL(url);
    canvas.toBlob((blob) => download(blob, 'Graph.png', 'image/png'));
  };
  image.src = url;
}

// ---- Wiring ------------------------------------------------------------------------------

const ready = (async () => {
  // The browser's locale picks the decimal separator, as the desktop program's does.
  $('decimal-separator').value = (1.5).toLocaleString().includes(',') ? ',' : '.';
  applyTexts();
  await startWorker();
  await refreshSet();
  document.body.classList.add('ready');
})();

$('form').addEventListener('submit', (e) => {
  e.preventDefault();
  if (!long) solveForm();
});
$('cancel').addEventListener('click', cancel);
document.addEventListener('keydown', (e) => {
  if (e.key === 'Escape' && long) {
    e.preventDefault();
    cancel();
  }
});
$('add').addEventListener('click', add);
$('reset').addEventListener('click', reset);
$('lang').addEventListener('change', () => {
  applyTexts();
  refreshGraph();
});
$('decimal-separator').addEventListener('change', () => {
  fillMaterials();
  refreshSet();
});
$('log').addEventListener('scroll', () => logView.draw(), { passive: true });
window.addEventListener('resize', () => {
  logView.draw();
  drawGraph();
});
matchMedia('(prefers-color-scheme: dark)').addEventListener('change', drawGraph);
$('download-report').addEventListener('click', async () =>
  download(await call('report', [langIndex()]), 'Report.txt', 'text/plain'));
$('download-csv').addEventListener('click', async () =>
  download(await call('csv', [langIndex(), separator(), assumptions()]), 'Set.csv', 'text/csv'));
$('download-set').addEventListener('click', async () =>
  download(await call('setFile', []), 'Set.quillmar', 'application/x-quillmar-set'));
$('download-png').addEventListener('click', () => graph?.points.length && graphPng());
$('download-svg').addEventListener('click', () => graph?.points.length &&
  download(graphSvg(ExportSize.width, ExportSize.height, ExportColours), 'Graph.svg',
    'image/svg+xml'));
$('open').addEventListener('change', (e) => {
  const file = e.target.files[0];
  e.target.value = '';
  if (file) openSetFile(file);
});
$('series-run').addEventListener('click', () => !long && runSeries());
for (const id of AssumptionIds) $(id).addEventListener('input', () => !long && recheck());
$('graph-value').addEventListener('change', refreshGraph);
$('graph-item').addEventListener('change', refreshGraph);
document.addEventListener('dragover', (e) => {
  e.preventDefault();
  document.body.classList.add('dropping');
});
document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
document.addEventListener('drop', (e) => {
  e.preventDefault();
  document.body.classList.remove('dropping');
  const file = e.dataTransfer.files[0];
  if (file && !long) openSetFile(file);
});

// For scripts and tests: the same calls the page makes.
window.quillmar = {
  ready,
  solve,
  cancel,
  add,
  reset,
  series: runSeries,
  openSet: (text, replace = true) => callLong('openSet',
    { text, lang: langIndex(), replace }, () => '').then(async (r) => {
    await refreshSet();
    return r;
  }),
  report: () => call('report', [langIndex()]),
  csv: () => call('csv', [langIndex(), separator(), assumptions()]),
  setFile: () => call('setFile', []),
  // What the page shows: the whole log, the summary's rows, the plan's and the graph's points.
  log: () => logView.text,
  summary: () => [...$('summary').tBodies[0].rows].map((r) => ({
    key: r.cells[0].textContent, value: r.cells[1].textContent })),
  plan: () => ({ notice: $('plan-notice').textContent,
    rows: [...$('plan').tBodies[0].rows].map((r) => ({
      key: r.cells[0].textContent, value: r.cells[1].textContent })) }),
  graphPoints: () => [...document.querySelectorAll('#graph circle')].map((c) => ({
    x: Number(c.getAttribute('cx')), y: Number(c.getAttribute('cy')) })),
};
