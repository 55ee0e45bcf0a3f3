// SPDX-License-Identifier: GPL-3.0-or-later
// The dependency graph over the set, on the page and as a picture to download.
'use strict';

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
