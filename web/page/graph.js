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

// The graph's picture: the core's axes and ticks, a line for each shown group with its points
// and each point's mark, as the desktop's graph draws them, and the groups' legend under the
// plot when there are several. One drawing serves the page and both downloads; the page's own
// follows the light or dark scheme through CSS, a download is always dark on white. On a
// narrow screen the margins shrink, and a tick's text or a mark that would run into another
// is left out: each point still tells its values when pointed at.
const TextWidth = 6.6; // a character of the 12 px text, near enough to keep texts apart
const LegendRow = 18;

function graphMargin(width) {
  return width < 480 ? { left: 58, right: 10, top: 36, bottom: 52 }
    : { left: 80, right: 20, top: 40, bottom: 60 };
}

// The legend's entries laid out in rows across the width.
function legendPlaces(width, margin) {
  if (!graph.legend) return { places: [], height: 0 };
  const places = [];
  let x = margin.left;
  let row = 0;
  for (const line of graph.lines) {
    const wide = 22 + line.name.length * TextWidth + 14;
    if (x + wide > width - margin.right && x > margin.left) {
      x = margin.left;
      row += 1;
    }
    places.push({ line, x, row });
    x += wide;
  }
  return { places, height: (row + 1) * LegendRow + 8 };
}

function graphSvg(width, plotHeight, colours) {
  const m = graphMargin(width);
  const legend = legendPlaces(width, m);
  const height = plotHeight + legend.height;
  const spanX = graph.bottom.max - graph.bottom.min || 1;
  const spanY = graph.left.max - graph.left.min || 1;
  const sx = (x) => m.left + (x - graph.bottom.min) / spanX * (width - m.left - m.right);
  const sy = (y) => plotHeight - m.bottom - (y - graph.left.min) / spanY *
    (plotHeight - m.top - m.bottom);
  const esc = (text) => String(text).replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
  const parts = [`<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
    `viewBox="0 0 ${width} ${height}" font-family="sans-serif" font-size="12" ` +
    `fill="${colours.text}" role="img" aria-label="${esc(graph.title)}" ` +
    'aria-describedby="graph-description">'];
  if (colours.background)
    parts.push(`<rect width="100%" height="100%" fill="${colours.background}"/>`);
  parts.push(`<text x="${width / 2}" y="20" text-anchor="middle" font-size="14">` +
    `${esc(graph.title)}</text>`);
  let lastRight = -Infinity;
  for (const t of graph.bottom.ticks) {
    const x = sx(t.value);
    parts.push(`<line x1="${x}" x2="${x}" y1="${m.top}" y2="${plotHeight - m.bottom}" ` +
      `stroke="${colours.grid}"/>`);
    const half = t.text.length * TextWidth / 2;
    if (x - half > lastRight + 4) {
      parts.push(`<text x="${x}" y="${plotHeight - m.bottom + 16}" text-anchor="middle">` +
        `${esc(t.text)}</text>`);
      lastRight = x + half;
    }
  }
  let lastTop = Infinity;
  for (const t of graph.left.ticks) {
    const y = sy(t.value);
    parts.push(`<line x1="${m.left}" x2="${width - m.right}" y1="${y}" y2="${y}" ` +
      `stroke="${colours.grid}"/>`);
    if (y < lastTop - 14) {
      parts.push(`<text x="${m.left - 6}" y="${y + 4}" text-anchor="end">${esc(t.text)}</text>`);
      lastTop = y;
    }
  }
  parts.push(`<text x="${width / 2}" y="${plotHeight - 14}" text-anchor="middle">` +
    `${esc(graph.bottom.title)}</text><text transform="translate(14 ${plotHeight / 2}) ` +
    `rotate(-90)" text-anchor="middle">${esc(graph.left.title)}</text>`);
  const marks = [];
  const clear = (box) => marks.every((o) => box.x1 < o.x0 || box.x0 > o.x1 || box.y1 < o.y0 ||
    box.y0 > o.y1) && box.x1 <= width && box.y0 >= 0;
  for (const line of graph.lines) {
    const colour = line.colour ?? colours.line;
    const points = graph.points.slice(line.first, line.first + line.count);
    parts.push(`<polyline points="${points.map((p) => `${sx(p.x)},${sy(p.y)}`).join(' ')}" ` +
      `fill="none" stroke="${colour}" stroke-width="1.5"/>`);
    for (const p of points) {
      const [x, y] = [sx(p.x), sy(p.y)];
      parts.push(`<circle cx="${x}" cy="${y}" r="4" fill="${colour}"><title>${esc(p.text)}` +
        '</title></circle>');
      const box = { x0: x + 6, x1: x + 6 + p.mark.length * TextWidth, y0: y - 18, y1: y - 4 };
      if (p.mark && clear(box)) {
        parts.push(`<text x="${x + 6}" y="${y - 6}">${esc(p.mark)}</text>`);
        marks.push(box);
      }
    }
  }
  for (const { line, x, row } of legend.places) {
    const y = plotHeight + row * LegendRow + 8;
    parts.push(`<rect x="${x}" y="${y}" width="16" height="10" fill="${line.colour}"/>` +
      `<text x="${x + 22}" y="${y + 10}">${esc(line.name)}</text>`);
  }
  parts.push('</svg>\n');
  return parts.join('\n');
}

const GraphHeight = 320;
const ExportSize = { width: 800, height: 480 };
const ExportColours = { background: 'white', text: 'black', grid: '#ddd', line: '#c0c' };

function drawGraph() {
  const box = $('graph');
  $('graph-description').textContent = graph?.description ?? '';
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
  const { width } = ExportSize;
  const height = ExportSize.height + legendPlaces(width, graphMargin(width)).height;
  const image = new Image();
  const url = URL.createObjectURL(new Blob([graphSvg(width, ExportSize.height, ExportColours)],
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
