// SPDX-License-Identifier: GPL-3.0-or-later
// The set: adding to it, resetting it, its files in and out, and the series that fills it.
'use strict';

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
  // The file's bytes as they are, read by the core as strictly as the desktop reads them: a
  // decoded text would have turned bytes that are no UTF-8 into U+FFFD.
  const result = await openSetBytes(new Uint8Array(await file.arrayBuffer()), replace,
    (p) => `${t.SetFile[18]} · ${t.SetFile[19]}: ${p.count}`);
  $('error').textContent = result.error && !result.cancelled ? result.error : '';
}

// A set file's bytes into the set; one opened in place of the set brings its assumptions into
// the fields, so that what the page shows is what its set file keeps.
async function openSetBytes(bytes, replace, describe) {
  const result = await callLong('openSet',
    { bytes, lang: langIndex(), sep: separator(), replace }, describe);
  if (result.assumptions) {
    for (const id of AssumptionIds) $(id).value = result.assumptions[id];
    await recheck();
  }
  await refreshSet();
  return result;
}

// The set file keeps each run's own assumptions, and those the fields show for the next run.
function setFileArgs() {
  return [langIndex(), separator(), assumptions()];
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
