// SPDX-License-Identifier: GPL-3.0-or-later
// The worker that holds the core and the set, and the page's requests to it: a long one shows
// its progress and Cancel.
'use strict';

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
  const snapshot = cancelFlag ? null : await call('setFile', setFileArgs());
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
  if (snapshot?.length) await call('openSet', { bytes: snapshot,
    lang: langIndex(), sep: separator(), replace: true });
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
