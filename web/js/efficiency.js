// The efficiency tool: tessaron-calc efficiency on the calculator's column,
// gas, conditions, temperature and set point, for a solute of the user's
// (its formula or its diffusion coefficient): the plate height at the set
// point and at both optima as the command line's table, and the plate
// height against the mean velocity for the four carrier gases. Every number
// shown is the engine's text; the plot places the json's numbers, and its
// tick labels are the round numbers of a fixed axis list.
"use strict";

const NAME = "efficiency";
const { fit, widthIn, svgNode, svgOf, textWidth, axisTicks, legendRows } = require("./plot.js");

// The fields, their link keys and their options, in the panel's order.
const FIELDS = [
  { id: "es", option: "--solute" },
  { id: "er", option: "--rings", number: true },
  { id: "ed", option: "--diffusion", number: true },
  { id: "ek", option: "--retention-factor", number: true },
  { id: "eds", option: "--phase-diffusion", number: true },
];
// The fields of the tool's link keys, as text keys of their labels.
const LINK_LABELS = Object.fromEntries(FIELDS.map((f) => [f.id, [f.id]]));
// The calculator's options that tessaron-calc efficiency does not take.
const NOT_TAKEN = ["--split-flow", "--split-ratio"];
// The options of the set point and the gas, which the plot's curves do not
// rest on.
const SET_POINT = ["--pressure", "--flow", "--velocity", "--hold-up-time", "--unit", "--gas"];
// The gases of the plot, by their option names, each with its curve's class.
const PLOT_GASES = ["helium", "hydrogen", "nitrogen", "argon"];
// The axes the plot chooses from: the velocity's end with the curve's step
// (cm/s), the plate height's end (mm). The first whose end reaches three
// times the largest optimum velocity, and three times the largest least
// plate height, is used; the ticks between zero and it are the engine's.
const X_AXES = [
  { end: "50", step: "0.5" },
  { end: "100", step: "1" },
  { end: "200", step: "2" },
  { end: "500", step: "5" },
  { end: "1000", step: "10" },
];
const Y_AXES = ["0.25", "0.5", "1", "2.5", "5", "10", "25"];

const TEXTS = {
  en: {
    effTitle: "Plate height and optimum velocity",
    effSolute: "Solute",
    es: "Formula (C12H26)",
    er: "Aromatic or heterocyclic rings",
    ed: "Or D1 at 1 atm, cm²/s",
    ek: "Retention factor k (empty: 5)",
    eds: "D_s in the film, cm²/s (empty: an assumed 1E-6)",
    effGive: "Give the solute’s formula or its D1 for the plate height.",
    effCaption: "Plate height at the set point and at the optima",
    effPlotTitle: "Plate height H against the mean velocity ū for four carrier gases",
    effX: "Mean velocity ū, cm/s",
    effY: "H, mm",
    effNow: "set point",
    effF1:
      "f₁: the pressure-correction factor of the plate height, which weighs the gas’s expansion along the column (1 without a pressure drop, up to 9/8).",
  },
  de: {
    effTitle: "Bodenhöhe und optimale Geschwindigkeit",
    effSolute: "Substanz",
    es: "Summenformel (C12H26)",
    er: "Aromatische oder heterocyclische Ringe",
    ed: "Oder D1 bei 1 atm, cm²/s",
    ek: "Retentionsfaktor k (leer: 5)",
    eds: "D_s im Film, cm²/s (leer: angenommen 1E-6)",
    effGive: "Für die Bodenhöhe die Summenformel der Substanz oder ihr D1 angeben.",
    effCaption: "Bodenhöhe am Sollwert und an den Optima",
    effPlotTitle: "Bodenhöhe H gegen die mittlere Geschwindigkeit ū für vier Trägergase",
    effX: "Mittlere Geschwindigkeit ū, cm/s",
    effY: "H, mm",
    effNow: "Sollwert",
    effF1:
      "f₁: der Druckkorrekturfaktor der Bodenhöhe, der die Ausdehnung des Gases entlang der Säule berücksichtigt (1 ohne Druckabfall, bis 9/8).",
  },
};

let ctx = null;
let clips = 0;

const field = (id) => ctx.$(id);
// The pressure-correction factor by its name in the texts (effF1).
const word = (text) => (text === "f1" ? "f₁" : text);

// The solute's options as the fields give them: [[option, text], ...].
function soluteOptions() {
  const opts = [];
  for (const f of FIELDS) {
    const text = field(f.id).value.trim();
    if (text !== "") opts.push([f.option, f.number ? ctx.linkNumber(text) : text]);
  }
  return opts;
}

// The calculator's method as efficiency's options.
function methodOptions() {
  return ctx.methodOptions({ program: false }).filter(([option]) => !NOT_TAKEN.includes(option));
}

function given() {
  const opts = soluteOptions();
  return opts.some(([option]) => option === "--solute" || option === "--diffusion");
}

function mark(id, reason) {
  const el = field(id);
  if (reason) el.setAttribute("aria-invalid", "true");
  else el.removeAttribute("aria-invalid");
  field(id + "-why").textContent = reason || "";
}

// ---- The table -----------------------------------------------------------

function cellOf(tag, text) {
  const cell = document.createElement(tag);
  cell.textContent = text;
  return cell;
}

// The table of the efficiency answer's columns, the point's name first.
function table(columns, captionId) {
  const el = document.createElement("table");
  const caption = el.createCaption();
  caption.textContent = ctx.t("effCaption");
  if (captionId) caption.id = captionId;
  const head = el.createTHead().insertRow();
  for (const column of columns) {
    // The corner above the points' names is no header.
    const th = cellOf(column.title ? "th" : "td", word(column.title));
    if (column.title) th.scope = "col";
    if (column.unit) th.append(document.createElement("br"), column.unit);
    head.appendChild(th);
  }
  const body = el.createTBody();
  const rows = columns.length ? columns[0].cells.length : 0;
  for (let r = 0; r < rows; r++) {
    const tr = body.insertRow();
    columns.forEach((column, i) => {
      const cell = cellOf(i === 0 ? "th" : "td", i === 0 ? word(column.cells[r]) : column.cells[r]);
      if (i === 0) cell.scope = "row";
      tr.appendChild(cell);
    });
  }
  return el;
}

// ---- The plot ------------------------------------------------------------

// Each plotted gas: {gas, summary (json), curve (json records)}, with the
// axes. They rest on everything but the set point and the gas, so they are
// kept for the options they were computed for.
let plotKey = "";
let plotKept = null;
function plotData() {
  const base = methodOptions().filter(([option]) => !SET_POINT.includes(option));
  const solute = soluteOptions();
  const key = JSON.stringify([base, solute]);
  if (key === plotKey) return plotKept;
  const json = (gas, more) =>
    ctx.command("efficiency", [...base, ["--gas", gas], ...solute, ["--format", "json"], ...more]);
  const found = [];
  for (const gas of ctx.gases().filter((g) => PLOT_GASES.includes(g.option))) {
    const summary = json(gas.option, []);
    if (!summary.error) found.push({ gas, summary: JSON.parse(summary.json) });
  }
  const reach = (k) => Math.max(...found.map((f) => f.summary[k]).filter(Number.isFinite));
  const x =
    X_AXES.find((a) => Number(a.end) >= 3 * reach("optimum_velocity_cm_s")) ||
    X_AXES[X_AXES.length - 1];
  const y =
    Y_AXES.find((end) => Number(end) >= 3 * reach("min_plate_height_mm")) ||
    Y_AXES[Y_AXES.length - 1];
  for (const f of found) {
    const got = json(f.gas.option, [["--curve", `${x.step}:${x.end}:${x.step}`]]);
    f.curve = got.error ? [] : JSON.parse(got.json);
  }
  plotKey = key;
  plotKept = { found, x, y };
  return plotKept;
}

function gasName(gas) {
  const option = [...field("cbGas").options].find((o) => o.dataset.code === String(gas.code));
  return option ? option.textContent : gas.name;
}

// Labels {x, text} above the plot, each centred on its x (kept inside
// `left` to `right`), in as few rows as keep them apart: each one's
// [row, x], and the number of rows.
function labelRows(labels, left, right) {
  const ends = [];
  const at = labels.map(({ x, text }) => {
    const w = textWidth(text);
    const from = Math.min(Math.max(x - w / 2, left), right - w);
    let row = ends.findIndex((end) => end + 8 <= from);
    if (row < 0) row = ends.push(-Infinity) - 1;
    ends[row] = from + w;
    return [row, from];
  });
  return { at, rows: ends.length };
}

// The plot for `width` px, with the set point's velocity (json) as a line.
// The gases' names at their optima's velocities and the set point's above
// the plot, the legend below it, so that no text lies on a curve.
function plot({ found, x, y }, now, width = 680) {
  const W = width;
  const L = 56;
  const R = 16;
  const AREA = 236;
  const x1 = Number(x.end);
  const y1 = Number(y);
  const sx = (v) => L + (v / x1) * (W - L - R);
  const inside = found.filter((f) => f.summary.optimum === "inside");
  const tops = inside.map((f) => ({
    x: sx(f.summary.optimum_velocity_cm_s),
    text: gasName(f.gas),
  }));
  if (Number.isFinite(now)) tops.push({ x: sx(now), text: ctx.t("effNow") });
  tops.sort((a, b) => a.x - b.x);
  // The y axis's title first, at the left.
  const labels = labelRows([{ x: 0, text: ctx.t("effY") }, ...tops], 4, W - 4);
  const T = 12 + labels.rows * 14;
  const base = T + AREA;
  const legend = legendRows(
    found.map((f) => gasName(f.gas)),
    8,
    W - 8,
  );
  const H = base + 44 + legend.rows * 16;
  const svg = svgOf(W, H, "plot effplot", ctx.t("effPlotTitle"));
  const add = (name, attrs, text, parent = svg) => svgNode(parent, name, attrs, text);
  const sy = (v) => base - (v / y1) * AREA;
  const clip = `effclip${++clips}`;
  add(
    "rect",
    { x: L, y: T, width: W - L - R, height: AREA },
    undefined,
    add("clipPath", { id: clip }),
  );
  add("rect", { class: "axis", x: L, y: T, width: W - L - R, height: AREA });
  for (const tick of axisTicks(ctx.ticks, 0, x1, W - L - R)) {
    const at = sx(tick.value);
    add("line", { class: "axis", x1: at, y1: base, x2: at, y2: base + 5 });
    add("text", { x: at, y: base + 16, "text-anchor": "middle" }, tick.text);
  }
  for (const tick of axisTicks(ctx.ticks, 0, y1, AREA, false)) {
    const at = sy(tick.value);
    add("line", { class: "axis", x1: L - 5, y1: at, x2: L, y2: at });
    add("text", { x: L - 7, y: at + 4, "text-anchor": "end" }, tick.text);
  }
  add("text", { x: (L + W - R) / 2, y: base + 32, "text-anchor": "middle" }, ctx.t("effX"));
  labels.at.forEach(([row, from], i) => {
    add("text", { x: from, y: 12 + row * 14 }, i ? tops[i - 1].text : ctx.t("effY"));
  });
  const area = add("g", { "clip-path": `url(#${clip})` });
  found.forEach((f, i) => {
    const cls = `e${PLOT_GASES.indexOf(f.gas.option)}`;
    const points = f.curve
      .filter((p) => Number.isFinite(p.plate_height_mm))
      .map((p) => `${sx(p.velocity_cm_s).toFixed(1)},${sy(p.plate_height_mm).toFixed(1)}`);
    add("polyline", { class: `curve ${cls}`, points: points.join(" ") }, undefined, area);
    const u = f.summary.optimum_velocity_cm_s;
    const h = f.summary.min_plate_height_mm;
    if (f.summary.optimum === "inside") {
      add("circle", { class: `optimum ${cls}`, cx: sx(u), cy: sy(h), r: 4 }, undefined, area);
      add("line", { class: `curve ${cls}`, x1: sx(u), y1: T - 4, x2: sx(u), y2: T + 4 });
    }
    const [row, lx] = legend.at[i];
    const ly = base + 54 + row * 16;
    add("line", { class: `curve ${cls}`, x1: lx, y1: ly - 4, x2: lx + 26, y2: ly - 4 });
    add("text", { x: lx + 30, y: ly }, gasName(f.gas));
  });
  if (Number.isFinite(now)) {
    add("line", { class: "now", x1: sx(now), y1: T - 4, x2: sx(now), y2: base }, undefined);
  }
  return svg;
}

// ---- The panel -----------------------------------------------------------

function compute() {
  if (!given()) return null;
  return ctx.command("efficiency", [...methodOptions(), ...soluteOptions()]);
}

function show(answer) {
  for (const f of FIELDS) mark(f.id, "");
  const lines = [];
  let columns = [];
  if (!answer) {
    lines.push(ctx.t("effGive"));
  } else if (answer.error) {
    const f = FIELDS.find((x) => x.option === answer.error.option);
    if (f) mark(f.id, answer.error.reason);
    else lines.push([answer.error.field, answer.error.reason].filter(Boolean).join(": "));
  } else {
    lines.push(...answer.header, ...answer.unshown, ...answer.notes, ctx.t("effF1"));
    columns = answer.columns;
  }
  const list = field("effHead");
  list.textContent = "";
  for (const line of lines) list.appendChild(cellOf("li", line));
  const box = field("effBox");
  box.textContent = "";
  box.hidden = !columns.length;
  if (columns.length) box.appendChild(table(columns, "effCaption"));
  // The plot a moment after the last change, so that typing stays quick.
  clearTimeout(plotTimer);
  const draw = () => {
    const shown = field("effPlot");
    const data = columns.length ? plotData() : null;
    const now = columns.length ? velocity(answer) : NaN;
    const width = widthIn(shown);
    shown.replaceChildren(...(data ? [fit((w) => plot(data, now, w), width)] : []));
  };
  if (field("effPlot").firstChild && columns.length) plotTimer = setTimeout(draw, 250);
  else draw();
}

let plotTimer = 0;
const velocity = (answer) => JSON.parse(answer.json).velocity_cm_s;

function init(c) {
  ctx = c;
  for (const f of FIELDS) field(f.id).addEventListener("input", ctx.changed);
  field("efficiency").addEventListener("toggle", update);
}

function update() {
  if (field("efficiency").open) show(compute());
}

function read(tools) {
  for (const f of FIELDS) {
    const text = tools[f.id] || "";
    field(f.id).value = f.number ? ctx.withSeparator(text) : text;
  }
  if (FIELDS.some((f) => tools[f.id])) field("efficiency").open = true;
}

function write(tools) {
  for (const f of FIELDS) {
    const text = field(f.id).value.trim();
    if (text !== "") tools[f.id] = f.number ? ctx.linkNumber(text) : text;
  }
}

// The print sheet: the table, the lines above it and the plot.
function sheet() {
  const answer = compute();
  if (!answer || answer.error) return [];
  const title = cellOf("h2", ctx.t("effTitle"));
  const list = document.createElement("ul");
  for (const line of answer.header) list.appendChild(cellOf("li", line));
  return [title, list, table(answer.columns), plot(plotData(), velocity(answer))];
}

module.exports = { NAME, TEXTS, LINK_LABELS, init, update, read, write, sheet, soluteOptions };
