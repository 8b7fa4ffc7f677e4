// The page's plots as SVG, drawn for the width they are shown at (fit), so
// that their text keeps the page's size. The oven program's plot: curves
// against temperature or time, each scaled to its own range, with a y scale
// of its own left of the plot (in the curve's colour and dashes, its unit on
// top) and a legend below. Values are the table's texts as the engine reads
// them (`number`), ticks the engine's round values and texts (`ticks`): the
// plot writes no number itself. An empty cell leaves a gap.
"use strict";

const NS = "http://www.w3.org/2000/svg";
const WIDTH = 680; // the width to draw for where none is known yet
const CHAR = 6.5; // about the widest a character of the plots' text is, px
const AREA = 200; // the height of the plotted area

// An SVG element with its attributes (and text), appended to `parent`.
function svgNode(parent, name, attrs, text) {
  const el = document.createElementNS(NS, name);
  for (const [k, v] of Object.entries(attrs)) el.setAttribute(k, v);
  if (text !== undefined) el.textContent = text;
  if (parent) parent.appendChild(el);
  return el;
}

function svgOf(width, height, cls, title) {
  const svg = svgNode(null, "svg", {
    viewBox: `0 0 ${width} ${height}`,
    class: cls,
    role: "img",
  });
  svgNode(svg, "title", {}, title);
  return svg;
}

// About the most a text of the plots is wide.
const textWidth = (text) => String(text).length * CHAR;

const observer =
  typeof ResizeObserver === "function"
    ? new ResizeObserver((entries) => {
        for (const { target, contentRect } of entries) {
          const width = Math.round(contentRect.width);
          if (!target.isConnected) observer.unobserve(target);
          else if (width > 0 && width !== target.drawnWidth) {
            observer.unobserve(target);
            target.replaceWith(fit(target.draw, width));
          }
        }
      })
    : null;

// The SVG of `draw(width)`, drawn again whenever it is shown at another width.
function fit(draw, width = WIDTH) {
  const svg = draw(width);
  svg.draw = draw;
  svg.drawnWidth = width;
  if (observer) observer.observe(svg);
  return svg;
}

// The width for a plot in `box`: the last one's there, or the box's.
function widthIn(box) {
  const last = box.querySelector("svg.plot");
  return (last && last.drawnWidth) || Math.round(box.clientWidth) || WIDTH;
}

// Up to 7 round values from `lo` to `hi` along `length` px, as many as keep
// their labels apart (`across`: by their widths, else by a line's height).
function axisTicks(ticks, lo, hi, length, across = true) {
  let marks = [];
  for (let most = Math.min(7, Math.floor(length / 24)); most >= 1; most--) {
    marks = ticks(lo, hi, most);
    if (marks.length < 2) break;
    const gap = (length * (marks[1].value - marks[0].value)) / (hi - lo);
    const size = across ? Math.max(...marks.map((m) => textWidth(m.text))) : 12;
    if (size + 10 <= gap) break;
  }
  return marks;
}

// The legend's entries (texts) in rows from `left` to `right`: each one's
// [row, x], and the rows.
function legendRows(texts, left, right) {
  let row = 0;
  let x = left;
  const at = texts.map((text) => {
    const w = 34 + textWidth(text);
    if (x > left && x + w > right) {
      row += 1;
      x = left;
    }
    const here = [row, x];
    x += w;
    return here;
  });
  return { at, rows: texts.length ? row + 1 : 0 };
}

// The range and ticks of values `vs` (NaN: none); one value has its cell's
// text (`cells`).
function marksOf(vs, cells, ticks, length, across) {
  const known = vs.filter(Number.isFinite);
  if (!known.length) return { lo: NaN, hi: NaN, marks: [] };
  const lo = Math.min(...known);
  const hi = Math.max(...known);
  const marks =
    hi > lo
      ? axisTicks(ticks, lo, hi, length, across)
      : [{ value: lo, text: cells[vs.indexOf(lo)] }];
  return { lo, hi, marks };
}

// `rows` the table's rows (x first); `series` the curves {col, cls, name,
// unit}; `labels` {title, x}; `ticks(low, high, most)` [{value, text}].
function plot(rows, { series, labels, number, ticks, width = WIDTH }) {
  const value = (text) => (text === "" ? NaN : number(text));
  const column = (c) => rows.map((r) => r[c]);
  const curves = series.map((s) => {
    const ys = rows.map((r) => value(r[s.col]));
    const { lo, hi, marks } = marksOf(ys, column(s.col), ticks, AREA - 16, false);
    const w = Math.max(textWidth(s.unit), ...marks.map((m) => textWidth(m.text))) + 14;
    return { ...s, ys, lo, hi, marks, w };
  });
  const L = 8 + curves.reduce((sum, c) => sum + c.w, 0);
  const R = 20;
  const T = 30;
  const base = T + AREA;
  const legend = legendRows(
    curves.map((c) => `${c.name}, ${c.unit}`),
    8,
    width - 8,
  );
  const H = base + 44 + legend.rows * 16;
  const svg = svgOf(width, H, "plot", labels.title);
  const add = (name, attrs, text) => svgNode(svg, name, attrs, text);

  const xs = rows.map((r) => value(r[0]));
  const x = marksOf(xs, column(0), ticks, width - L - R, true);
  const sx = (v) =>
    L + (x.hi > x.lo ? ((v - x.lo) / (x.hi - x.lo)) * (width - L - R) : (width - L - R) / 2);
  add("rect", { class: "axis", x: L, y: T, width: width - L - R, height: AREA });
  for (const m of x.marks) {
    add("line", { class: "axis", x1: sx(m.value), y1: base, x2: sx(m.value), y2: base + 4 });
    add("text", { x: sx(m.value), y: base + 16, "text-anchor": "middle" }, m.text);
  }
  if (rows.length)
    add("text", { x: (width - R + L) / 2, y: base + 32, "text-anchor": "middle" }, labels.x);

  let ax = L - 6;
  curves.forEach((c, i) => {
    const sy = (y) =>
      base - (c.hi > c.lo ? ((y - c.lo) / (c.hi - c.lo)) * (AREA - 16) + 8 : AREA / 2);
    let points = [];
    const flush = () => {
      if (points.length) add("polyline", { class: c.cls, points: points.join(" ") });
      points = [];
    };
    rows.forEach((r, k) => {
      if (Number.isFinite(c.ys[k]) && Number.isFinite(xs[k])) {
        points.push(`${sx(xs[k]).toFixed(1)},${sy(c.ys[k]).toFixed(1)}`);
      } else {
        flush();
      }
    });
    flush();

    // Its scale, the labels left of it, the unit above them.
    add("line", { class: `${c.cls} scale`, x1: ax, y1: T, x2: ax, y2: base });
    add("text", { x: ax + 2, y: T - 12, "text-anchor": "end" }, c.unit);
    for (const m of c.marks) {
      const y = sy(m.value);
      add("line", { class: `${c.cls} tick`, x1: ax - 4, y1: y, x2: ax, y2: y });
      add("text", { x: ax - 6, y: y + 4, "text-anchor": "end" }, m.text);
    }
    ax -= c.w;

    // Its entry in the legend.
    const [row, lx] = legend.at[i];
    const ly = base + 54 + row * 16;
    add("line", { class: c.cls, x1: lx, y1: ly - 4, x2: lx + 24, y2: ly - 4, "stroke-width": 2 });
    add("text", { x: lx + 28, y: ly }, `${c.name}, ${c.unit}`);
  });
  return svg;
}

module.exports = { plot, fit, widthIn, svgNode, svgOf, textWidth, axisTicks, legendRows };
