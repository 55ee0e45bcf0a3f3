// SPDX-License-Identifier: GPL-3.0-or-later
// A run as the page shows it: its log, its summary, the check and the plan.
'use strict';

// ---- The log, drawn only where it is in sight --------------------------------------------

const logDecoder = new TextDecoder();

const logView = {
  bytes: new Uint8Array(0), // the log's UTF-8, decoded only where it is drawn
  starts: new Uint32Array(1), // where each line starts; one more entry marks the end
  count: 0,
  lineHeight: 16,
  decoded: null,

  get text() {
    this.decoded ??= logDecoder.decode(this.bytes);
    return this.decoded;
  },

  // The log as the core hands it over, its bytes and its lines' starts, or as a text.
  set(log, starts) {
    if (typeof log === 'string') {
      log = new TextEncoder().encode(log);
      const found = [0];
      for (let i = log.indexOf(10); i !== -1; i = log.indexOf(10, i + 1)) found.push(i + 1);
      if (found[found.length - 1] !== log.length) found.push(log.length + 1);
      starts = Uint32Array.from(found);
    }
    this.bytes = log;
    this.decoded = null;
    this.starts = starts;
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
      ? logDecoder.decode(this.bytes.subarray(this.starts[first], this.starts[last] - 1)) : '';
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
  logView.set(result.log, result.lineStarts);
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
  // For scripts the log is its text, decoded only when asked for.
  delete result.lineStarts;
  Object.defineProperty(result, 'log', { get: () => logView.text, enumerable: true });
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
