// The oven program's plot: the curves against temperature as SVG, each
// scaled to its own range, with a y scale of its own left of the plot (in the
// curve's colour and dashes, its unit on top, its lowest and highest value
// at their heights) and a legend below. Values are the table's texts, read
// by the engine (`number`); the scales' labels are the table's own texts, so
// the plot writes no number itself. An empty cell leaves a gap.
"use strict";

const NS = "http://www.w3.org/2000/svg";
const W = 680;
const H = 300;
const SCALE = 52; // the width of one y scale
const R = 12;
const T = 24;
const B = 58;

// `rows` are the table's rows (temperature first); `series` the curves, each
// {col, cls, name, unit}; `labels` {title, x}.
function plot(rows, { series, labels, number }) {
  const L = 16 + SCALE * series.length;
  const svg = document.createElementNS(NS, "svg");
  svg.setAttribute("viewBox", `0 0 ${W} ${H}`);
  svg.setAttribute("class", "plot");
  svg.setAttribute("role", "img");
  const title = document.createElementNS(NS, "title");
  title.textContent = labels.title;
  svg.appendChild(title);
  const add = (name, attrs, text) => {
    const el = document.createElementNS(NS, name);
    for (const [k, v] of Object.entries(attrs)) el.setAttribute(k, v);
    if (text !== undefined) el.textContent = text;
    svg.appendChild(el);
    return el;
  };
  const value = (text) => (text === "" ? NaN : number(text));
  const temps = rows.map((r) => value(r[0]));
  const x0 = Math.min(...temps);
  const x1 = Math.max(...temps);
  const sx = (x) => L + (x1 > x0 ? ((x - x0) / (x1 - x0)) * (W - L - R) : (W - L - R) / 2);
  add("rect", { class: "axis", x: L, y: T, width: W - L - R, height: H - T - B });
  if (rows.length) {
    add("text", { x: L, y: H - B + 14 }, rows[0][0]);
    add("text", { x: W - R, y: H - B + 14, "text-anchor": "end" }, rows[rows.length - 1][0]);
    add("text", { x: (W - R + L) / 2, y: H - B + 28, "text-anchor": "middle" }, labels.x);
  }
  series.forEach((s, i) => {
    const ys = rows.map((r) => value(r[s.col]));
    const known = ys.filter((y) => Number.isFinite(y));
    const y0 = Math.min(...known);
    const y1 = Math.max(...known);
    const sy = (y) =>
      H - B - (y1 > y0 ? ((y - y0) / (y1 - y0)) * (H - T - B - 8) + 4 : (H - T - B) / 2);
    let points = [];
    const flush = () => {
      if (points.length) add("polyline", { class: s.cls, points: points.join(" ") });
      points = [];
    };
    rows.forEach((r, k) => {
      if (Number.isFinite(ys[k]) && Number.isFinite(temps[k])) {
        points.push(`${sx(temps[k]).toFixed(1)},${sy(ys[k]).toFixed(1)}`);
      } else {
        flush();
      }
    });
    flush();

    // The curve's scale.
    const ax = L - 8 - i * SCALE;
    add("line", { class: `${s.cls} scale`, x1: ax, y1: T, x2: ax, y2: H - B });
    add("text", { x: ax, y: T - 8, "text-anchor": "middle" }, s.unit);
    const cell = (y) => rows[ys.indexOf(y)][s.col];
    for (const y of known.length ? [...new Set([y0, y1])] : []) {
      add("line", { class: `${s.cls} tick`, x1: ax - 4, y1: sy(y), x2: ax, y2: sy(y) });
      add("text", { x: ax - 6, y: sy(y) + 4, "text-anchor": "end" }, cell(y));
    }

    // Its entry in the legend.
    const lx = L + (i * (W - L - R)) / series.length;
    add("line", { class: s.cls, x1: lx, y1: H - 10, x2: lx + 24, y2: H - 10, "stroke-width": 2 });
    add("text", { x: lx + 28, y: H - 6 }, `${s.name}, ${s.unit}`);
  });
  return svg;
}

module.exports = { plot };
