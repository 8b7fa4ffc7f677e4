// The oven program's plot: three curves against temperature as SVG, each
// scaled to its own range and labelled with it; an empty cell leaves a gap.
// Its values are the table's texts read by the engine (`number`).
"use strict";

const NS = "http://www.w3.org/2000/svg";

// `rows` are the table's rows (temperature first); `series` the curves, each
// {col, cls, name}; `labels` {title, x}.
function plot(rows, { series, labels, number }) {
  const W = 680,
    H = 260,
    L = 20,
    R = 200,
    T = 24,
    B = 34;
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
  const x0 = Math.min(...temps),
    x1 = Math.max(...temps);
  const sx = (x) => L + (x1 > x0 ? ((x - x0) / (x1 - x0)) * (W - L - R) : (W - L - R) / 2);
  add("rect", { class: "axis", x: L, y: T, width: W - L - R, height: H - T - B });
  if (rows.length) {
    add("text", { x: L, y: H - 12 }, rows[0][0]);
    add("text", { x: W - R, y: H - 12, "text-anchor": "end" }, rows[rows.length - 1][0]);
    add("text", { x: (W - R + L) / 2, y: H - 4, "text-anchor": "middle" }, labels.x);
  }
  series.forEach((s, i) => {
    const ys = rows.map((r) => value(r[s.col]));
    const known = ys.filter((y) => Number.isFinite(y));
    const y0 = Math.min(...known),
      y1 = Math.max(...known);
    const sy = (y) =>
      H - B - (y1 > y0 ? ((y - y0) / (y1 - y0)) * (H - T - B - 8) + 4 : (H - T - B) / 2);
    let points = [];
    const flush = () => {
      if (points.length) add("polyline", { class: s.cls, points: points.join(" ") });
      points = [];
    };
    rows.forEach((r, k) => {
      if (Number.isFinite(ys[k]) && Number.isFinite(temps[k]))
        points.push(`${sx(temps[k]).toFixed(1)},${sy(ys[k]).toFixed(1)}`);
      else flush();
    });
    flush();
    const ly = T + 14 + i * 52;
    add("line", {
      class: s.cls,
      x1: W - R + 10,
      y1: ly - 4,
      x2: W - R + 34,
      y2: ly - 4,
      "stroke-width": 2,
    });
    add("text", { x: W - R + 38, y: ly }, s.name);
    // The range as the table writes it: the texts of its lowest and highest cell.
    const cell = (y) => rows[ys.indexOf(y)][s.col];
    if (known.length) add("text", { x: W - R + 38, y: ly + 14 }, `${cell(y0)} … ${cell(y1)}`);
  });
  return svg;
}

module.exports = { plot };
