// SPDX-License-Identifier: GPL-3.0-or-later
// The page's worker: it holds the core, and the set of runs inside it, and does what the page
// asks, one request at a time, so that a long run never holds the page. Appended to the core's
// module (QuillmarCore) when the page is put together.
'use strict';

const core = QuillmarCore();
// Set by the page's Cancel; read through a SharedArrayBuffer, which reaches a worker busy in
// the core, where the page has one (a page served with cross-origin isolation).
let cancelFlag = null;

function localTime() {
  const d = new Date();
  return { year: d.getFullYear(), month: d.getMonth() + 1, day: d.getDate(),
           hour: d.getHours(), minute: d.getMinutes() };
}

// The core's progress, passed on at most ten times a second; its answer is the stop request.
function progressFor(id) {
  let told = 0;
  return (share, count) => {
    const now = Date.now();
    if (now - told >= 100) {
      told = now;
      postMessage({ id, progress: { share, count } });
    }
    return cancelFlag !== null && Atomics.load(cancelFlag, 0) !== 0;
  };
}

function run(m, id, op, a) {
  switch (op) {
    case 'solve': {
      return m.solve(a.input, a.time, progressFor(id), a.assumptions);
    }
    case 'series': {
      const steps = [];
      const result = m.series(a.input, a.field, a.from, a.to, a.step, localTime, progressFor(id),
        (value, best, error) => steps.push({ value, best, error }));
      result.steps = steps;
      return result;
    }
    case 'openSet':
      return m.openSet(a.bytes, a.lang, a.sep, a.replace, progressFor(id));
    default:
      return m[op](...a);
  }
}

self.onmessage = async (e) => {
  const { id, op, args, flag } = e.data;
  if (op === 'init') {
    cancelFlag = flag ? new Int32Array(flag) : null;
    await core;
    postMessage({ id, result: true });
    return;
  }
  try {
    const result = run(await core, id, op, args);
    // Bytes move to the page rather than being copied: a solve's log may be many megabytes.
    const moved = result instanceof Uint8Array ? [result.buffer]
      : result?.log instanceof Uint8Array ? [result.log.buffer, result.lineStarts.buffer] : [];
    postMessage({ id, result }, moved);
  } catch (error) {
    postMessage({ id, error: String(error) });
  }
};
