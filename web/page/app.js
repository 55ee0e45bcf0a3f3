// SPDX-License-Identifier: GPL-3.0-or-later
// The page: the form, the log and summary, the set, the series and the graph, over the core
// that runs in a worker. It computes nothing itself; window.quillmar (see the README) is the
// same way in for scripts and tests.
'use strict';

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
  download(await call('csv', [langIndex(), separator()]), 'Set.csv', 'text/csv'));
$('download-set').addEventListener('click', async () =>
  download(await call('setFile', setFileArgs()), 'Set.quillmar', 'application/x-quillmar-set'));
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
  // A set file's bytes, or a text, which is its UTF-8.
  openSet: (file, replace = true) => openSetBytes(
    typeof file === 'string' ? new TextEncoder().encode(file) : file, replace, () => ''),
  report: () => call('report', [langIndex()]),
  csv: () => call('csv', [langIndex(), separator()]),
  setFile: () => call('setFile', setFileArgs()),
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
