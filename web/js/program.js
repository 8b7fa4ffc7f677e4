// The program tool: a chromatographer's method through tessaron-calc's run
// command. The column's film (its phase ratio), a hold-up time as the set
// point, the column solved from a measured hold-up time, and an oven
// program in time with its table, plot and downloads. Every number shown is
// a text of the engine's run answer (workbench.cpp); this file only moves
// texts between it and the document.
"use strict";

const { plot } = require("./plot.js");
const { csvText, saveFile } = require("./csv.js");

const NAME = "program";
// The most ramps a program has here.
const MAX_RAMPS = 6;
const KEEP = { p: "pressure", f: "flow", v: "velocity" };
const SET_POINTS = ["--pressure", "--flow", "--velocity", "--hold-up-time"];
// The calculator's field of each of its options, for a reason the engine
// gives about one of them.
const CALC_FIELDS = {
  "--length": "edLen",
  "--diameter": "edDmr",
  "--temperature": "edTemp",
  "--gas": "cbGas",
  "--pressure": "edPres",
  "--flow": "edFlow",
  "--velocity": "edVel",
  "--split-flow": "edSplt",
  "--split-ratio": "edRate",
  "--outlet": "outletKPa",
  "--ambient": "ambientKPa",
};

const TEXTS = {
  en: {
    prTitle: "Method in time",
    prMethod: "Column film and set point",
    prFilm: "Film thickness, µm",
    prPhase: "Phase ratio: {beta}. The gas flows through the open bore inside the film.",
    prHoldUp: "Hold-up time set point, min",
    prHoldUpHint:
      "When given, the program below and the other tools set the method by this hold-up time instead of the calculator's pressure, flow or velocity.",
    prSolve: "Solve the column",
    prSolveHint:
      "The length or inner diameter that gives a measured hold-up time at the calculator's inlet pressure and temperature.",
    prMeasured: "Measured hold-up time, min",
    prUnknown: "Solve for",
    prLength: "length",
    prDiameter: "inner diameter",
    prSolvedLength: "Length: {value} m",
    prSolvedDiameter: "Inner diameter: {value} mm",
    prUse: "Use",
    prOven: "Oven program in time",
    prT0: "Initial temperature, °C",
    prH0: "Initial hold, min",
    prRamp: "Ramp {n}",
    prRate: "Rate, °C/min",
    prTo: "Final temperature, °C",
    prHold: "Hold, min",
    prRemove: "Remove",
    prRemoveName: "Remove ramp {n}",
    prAdd: "Add ramp",
    prEvery: "Row interval, min",
    prJson: "Download JSON",
    prRunTime: "Run time: {time} min",
    prRunTimeSheet: "Run time, min",
    prNone: "No program: give an initial temperature and its hold.",
    prMissing: "fill in a number",
    prNotANumber: "not a number with the decimal separator “{sep}”",
    prTime: "Time, min",
    prPlotTitle: "Inlet pressure, column flow and velocity against time",
    prSetPoint: "Set point",
    prProgram: "Oven program",
    prPhaseSheet: "Phase ratio",
  },
  de: {
    prTitle: "Methode über der Zeit",
    prMethod: "Filmdicke und Sollwert",
    prFilm: "Filmdicke, µm",
    prPhase:
      "Phasenverhältnis: {beta}. Das Gas strömt durch die freie Bohrung innerhalb des Films.",
    prHoldUp: "Sollwert Totzeit, min",
    prHoldUpHint:
      "Wenn angegeben, bestimmen das Programm unten und die anderen Werkzeuge die Methode über diese Totzeit statt über Druck, Fluss oder Geschwindigkeit des Rechners.",
    prSolve: "Säule bestimmen",
    prSolveHint:
      "Die Länge oder der Innendurchmesser, der beim Eingangsdruck und der Temperatur des Rechners eine gemessene Totzeit ergibt.",
    prMeasured: "Gemessene Totzeit, min",
    prUnknown: "Gesucht",
    prLength: "Länge",
    prDiameter: "Innendurchmesser",
    prSolvedLength: "Länge: {value} m",
    prSolvedDiameter: "Innendurchmesser: {value} mm",
    prUse: "Übernehmen",
    prOven: "Ofenprogramm über der Zeit",
    prT0: "Anfangstemperatur, °C",
    prH0: "Anfangshaltezeit, min",
    prRamp: "Rampe {n}",
    prRate: "Rate, °C/min",
    prTo: "Endtemperatur, °C",
    prHold: "Haltezeit, min",
    prRemove: "Entfernen",
    prRemoveName: "Rampe {n} entfernen",
    prAdd: "Rampe hinzufügen",
    prEvery: "Zeilenabstand, min",
    prJson: "JSON herunterladen",
    prRunTime: "Laufzeit: {time} min",
    prRunTimeSheet: "Laufzeit, min",
    prNone: "Kein Programm: Anfangstemperatur und Haltezeit angeben.",
    prMissing: "eine Zahl eintragen",
    prNotANumber: "keine Zahl mit dem Dezimaltrennzeichen „{sep}“",
    prTime: "Zeit, min",
    prPlotTitle: "Eingangsdruck, Säulenfluss und Geschwindigkeit über der Zeit",
    prSetPoint: "Sollwert",
    prProgram: "Ofenprogramm",
    prPhaseSheet: "Phasenverhältnis",
    // The engine's column titles and units in German.
    prTitles: {
      Time: "Zeit",
      Temperature: "Temperatur",
      "Inlet pressure": "Eingangsdruck",
      "Column flow": "Säulenfluss",
      Velocity: "Geschwindigkeit",
      "Hold-up time": "Totzeit",
      "Split flow": "Split-Fluss",
      "Split ratio": "Split-Verhältnis",
    },
  },
};

let ctx = null;
let $ = null;
// The ramps' texts, [rate, to, hold] each, as the fields hold them.
let ramps = [];
// The last answer with a program: its columns as rows of cells, the head,
// its run time; the last phase ratio; the language the ramps are named in.
let shown = { head: [], rows: [], runTime: "" };
let beta = "";
let named = "";

// ---- The fields ---------------------------------------------------------

const rampId = (kind, i) => `pr${kind}${i + 1}`;
const RAMP_KINDS = ["Rate", "To", "Hold"];

// The ramps' rows, drawn again from `ramps`; `focus` the id to focus after.
function drawRamps(focus) {
  const box = $("prRamps");
  const fragment = document.createDocumentFragment();
  ramps.forEach((texts, i) => {
    const row = document.createElement("div");
    row.className = "ramp";
    row.setAttribute("role", "group");
    row.setAttribute("aria-labelledby", rampId("Name", i));
    const name = document.createElement("span");
    name.className = "ramp-name";
    name.id = rampId("Name", i);
    name.textContent = ctx.t("prRamp").replace("{n}", i + 1);
    row.appendChild(name);
    RAMP_KINDS.forEach((kind, k) => {
      const cell = document.createElement("span");
      cell.className = "cell";
      const label = document.createElement("label");
      label.htmlFor = rampId(kind, i);
      label.textContent = ctx.t("pr" + kind);
      const input = document.createElement("input");
      input.id = rampId(kind, i);
      input.value = texts[k];
      input.setAttribute("aria-describedby", "prWhy");
      input.addEventListener("input", () => {
        ramps[i][k] = input.value;
        ctx.changed();
      });
      cell.append(label, input);
      row.appendChild(cell);
    });
    const remove = document.createElement("button");
    remove.type = "button";
    remove.id = rampId("Remove", i);
    remove.textContent = ctx.t("prRemove");
    remove.setAttribute("aria-label", ctx.t("prRemoveName").replace("{n}", i + 1));
    remove.addEventListener("click", () => {
      ramps.splice(i, 1);
      const next =
        i < ramps.length ? rampId("Remove", i) : ramps.length ? rampId("Remove", i - 1) : "prAdd";
      drawRamps(next);
      ctx.changed();
    });
    row.appendChild(remove);
    fragment.appendChild(row);
  });
  box.replaceChildren(fragment);
  named = ctx.lang();
  $("prAdd").disabled = ramps.length >= MAX_RAMPS;
  if (focus) $(focus).focus();
}

// The program's fields in order: [id, text], the initial ones first.
function programFields() {
  const fields = [
    ["prT0", $("prT0").value],
    ["prH0", $("prH0").value],
  ];
  ramps.forEach((texts, i) =>
    RAMP_KINDS.forEach((kind, k) => fields.push([rampId(kind, i), texts[k]])),
  );
  return fields;
}

// Whether the fields give a program at all.
function hasProgram() {
  return ramps.length > 0 || $("prT0").value !== "" || $("prH0").value !== "";
}

// The program as tessaron-calc's --oven text T0:H0,R1:T1:H1,... of the
// fields' link texts; `parts` limits it to its first parts (for finding
// the part the engine refuses).
function ovenText(parts = ramps.length + 1) {
  const link = programFields().map(([, text]) => ctx.linkNumber(text));
  const pieces = [link.slice(0, 2).join(":")];
  for (let i = 0; i < ramps.length; i++) pieces.push(link.slice(2 + 3 * i, 5 + 3 * i).join(":"));
  return pieces.slice(0, parts).join(",");
}

// The program fields that cannot be read: {id: reason}.
function programMarks() {
  const marks = {};
  if (!hasProgram()) return marks;
  for (const [id, text] of programFields()) {
    if (text.trim() === "") marks[id] = ctx.t("prMissing");
    else if (Number.isNaN(ctx.number(text))) marks[id] = ctx.t("prNotANumber");
  }
  const every = $("prEvery").value;
  if (every !== "" && Number.isNaN(ctx.number(every))) marks.prEvery = ctx.t("prNotANumber");
  return marks;
}

// ---- The method's options --------------------------------------------------

// The film, the hold-up time set point in place of the calculator's, and
// with `program` the oven program, its kept quantity and row interval.
function options(opts, { program = false } = {}) {
  const film = ctx.linkNumber($("prFilm").value);
  if (film) opts.push(["--film", film]);
  const holdUp = ctx.linkNumber($("prHoldUp").value);
  if (holdUp) {
    for (let i = opts.length - 1; i >= 0; i--)
      if (SET_POINTS.includes(opts[i][0])) opts.splice(i, 1);
    opts.push(["--hold-up-time", holdUp]);
  }
  if (!program || !hasProgram() || Object.keys(programMarks()).length) return;
  opts.push(["--oven", ovenText()], ["--keep", KEEP[$("prKeep").value]]);
  const every = ctx.linkNumber($("prEvery").value);
  if (every) opts.push(["--every", every]);
}

// ---- Computing -------------------------------------------------------------

// Marks a field with a reason (aria-invalid), or clears its mark.
function mark(id, reason) {
  const el = $(id);
  if (reason) el.setAttribute("aria-invalid", "true");
  else el.removeAttribute("aria-invalid");
  const why = $(id + "-why");
  if (why) why.textContent = reason || "";
}

function nameOf(id) {
  const el = document.querySelector(`label[for="${id}"]`);
  const ramp = /^pr(Rate|To|Hold)(\d)$/.exec(id);
  const name = el ? el.textContent : id;
  return ramp ? `${ctx.t("prRamp").replace("{n}", ramp[2])}, ${name}` : name;
}

// The program field of the step the engine refused (error.oven: its index,
// the initial temperature's step first, and which of its values).
function ovenField(error) {
  const { index, what } = error.oven || { index: 0, what: "temperature" };
  if (index === 0) return what === "hold" ? "prH0" : "prT0";
  const kind = { rate: "Rate", temperature: "To", hold: "Hold" }[what];
  return rampId(kind, index - 1);
}

// The engine's column title and unit in the page's language.
function head(column) {
  const titles = ctx.t("prTitles") || {};
  let unit = column.unit;
  if (ctx.lang() === "de")
    unit = unit.replace(" gauge", " Überdruck").replace(" absolute", " absolut");
  return `${titles[column.title] || column.title}, ${unit}`;
}

// The table's head and rows; rows already there only get the texts that
// changed, so that a keystroke rewrites what it moved and nothing else.
function drawTable(columns) {
  const rows = columns.length ? columns[0].cells.map((_, r) => columns.map((c) => c.cells[r])) : [];
  const heads = columns.map(head);
  const table = $("programTable");
  if (heads.join("\n") !== shown.head.join("\n")) {
    const tr = document.createElement("tr");
    for (const text of heads) {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = text;
      tr.appendChild(th);
    }
    table.tHead.replaceChildren(tr);
    table.tBodies[0].textContent = "";
  }
  // The rows the table shows, as the last answer gave them.
  const before = shown.rows;
  shown = { head: heads, rows, runTime: "" };
  const body = table.tBodies[0];
  const kept = body.rows;
  while (kept.length > rows.length) kept[kept.length - 1].remove();
  for (let r = 0; r < kept.length; r++) {
    const cells = kept[r].cells;
    for (let c = 0; c < rows[r].length; c++)
      if (before[r][c] !== rows[r][c]) cells[c].textContent = rows[r][c];
  }
  const added = document.createDocumentFragment();
  for (const row of rows.slice(kept.length)) {
    const line = document.createElement("tr");
    for (const text of row) line.insertCell().textContent = text;
    added.appendChild(line);
  }
  body.appendChild(added);
  $("programPlot").replaceChildren(...(rows.length ? [programPlot(columns)] : []));
}

function programPlot(columns) {
  const col = (title) => columns.findIndex((c) => c.title === title);
  const series = [
    ["Inlet pressure", "p", "plotPres"],
    ["Column flow", "f", "plotFlow"],
    ["Velocity", "v", "plotVel"],
  ].map(([title, cls, name]) => ({
    col: col(title),
    cls,
    name: ctx.t(name),
    unit: columns[col(title)].unit.replace(/ gauge$/, ""),
  }));
  return plot(shown.rows, {
    labels: { title: ctx.t("prPlotTitle"), x: ctx.t("prTime") },
    series,
    number: cellNumber,
  });
}

// A cell's number as the engine reads it, remembered: a keystroke changes
// some columns of a program's table and leaves the others as they were.
const numbers = new Map();
function cellNumber(text) {
  const key = ctx.separator() + text;
  if (!numbers.has(key)) {
    if (numbers.size > 10000) numbers.clear();
    numbers.set(key, ctx.number(text));
  }
  return numbers.get(key);
}

// The calculator's set point as [label, text] for the sheet and the CSV.
function setPoint() {
  if ($("prHoldUp").value) return [ctx.t("prHoldUp"), $("prHoldUp").value];
  const opts = ctx.methodOptions();
  const given = opts.find(([option]) => SET_POINTS.includes(option));
  if (!given) return [ctx.t("prSetPoint"), ""];
  const id = CALC_FIELDS[given[0]];
  const unit = id === "edPres" ? ", " + ($("presUnit").textContent || "") : "";
  return [ctx.t(id) + unit, $(id).value];
}

// The column solved from the calculator's inlet pressure and a measured
// hold-up time; the Use button stays (and keeps the focus) while there is
// an answer.
function solve() {
  const measured = ctx.linkNumber($("prMeasured").value);
  let answer = null;
  if (measured) {
    const opts = ctx.methodOptions().filter(([option]) => !SET_POINTS.includes(option));
    opts.push(
      ["--pressure", ctx.linkNumber($("edPres").value)],
      ["--hold-up-time", measured],
      ["--solve", $("prUnknown").value],
      ["--format", "table"],
    );
    answer = ctx.command("run", opts);
  }
  const error = answer && answer.error;
  const id = error && CALC_FIELDS[error.option];
  mark("prMeasured", error ? (id ? `${ctx.t(id)}: ${error.reason}` : error.reason) : "");
  const solved = answer && !error ? answer.solved : null;
  const length = solved && solved.unknown === "length";
  const key = length ? "prSolvedLength" : "prSolvedDiameter";
  $("prSolved").textContent = solved ? ctx.t(key).replace("{value}", solved.text) : "";
  $("prUse").hidden = !solved;
  $("prUse").dataset.field = length ? "edLen" : "edDmr";
  $("prUse").dataset.link = solved ? solved.link : "";
}

function update() {
  if (named !== ctx.lang()) drawRamps();
  const sep = ctx.separator();
  const marks = programMarks();
  for (const [id] of [...programFields(), ["prEvery"], ["prFilm"], ["prHoldUp"]]) mark(id, "");
  const reasons = [];
  for (const [id, why] of Object.entries(marks)) {
    mark(id, why);
    reasons.push(`${nameOf(id)}: ${why.replace("{sep}", sep)}.`);
  }
  const opts = ctx.methodOptions({ program: true });
  const program = opts.some(([option]) => option === "--oven");
  let answer = ctx.command("run", [...opts, ["--format", "table"]]);
  const error = answer.error;
  if (error) {
    let id = { "--film": "prFilm", "--hold-up-time": "prHoldUp", "--every": "prEvery" }[
      error.option
    ];
    if (error.option === "--oven") id = ovenField(error);
    if (id && $(id + "-why")) mark(id, error.reason);
    else {
      if (id) mark(id, error.reason);
      const what = id
        ? nameOf(id)
        : CALC_FIELDS[error.option]
          ? ctx.t(CALC_FIELDS[error.option])
          : "";
      reasons.push(what ? `${what}: ${error.reason}.` : `${error.reason}.`);
    }
    // The phase ratio all the same, from the method without the program.
    if (error.option !== "--film" && program)
      answer = ctx.command("run", [...ctx.methodOptions(), ["--format", "table"]]);
  }
  $("prWhy").textContent = reasons.join(" ");
  beta = answer.error ? "" : answer.phaseRatio;
  $("prPhase").textContent = beta ? ctx.t("prPhase").replace("{beta}", beta) : "";
  $("prNotes").textContent = answer.error ? "" : answer.notes.join(" ");
  const ok = program && !error;
  drawTable(ok ? answer.columns : []);
  shown.runTime = ok ? answer.runTime : "";
  const none = hasProgram() ? "" : ctx.t("prNone");
  $("prRunTime").textContent = ok ? ctx.t("prRunTime").replace("{time}", answer.runTime) : none;
  for (const id of ["programBox", "prCsv", "prJson"]) $(id).hidden = !ok;
  solve();
}

// ---- Downloads and the sheet ----------------------------------------------

// The method as [label, value] rows: the calculator's column, the film,
// the set point, the program.
function methodRows() {
  const gas = $("cbGas").selectedOptions[0];
  return [
    [ctx.t("edLen"), $("edLen").value],
    [ctx.t("edDmr"), $("edDmr").value],
    [ctx.t("prFilm"), $("prFilm").value],
    [ctx.t("prPhaseSheet"), beta],
    [ctx.t("cbGas"), gas ? gas.textContent : ""],
    setPoint(),
    [ctx.t("ovKeep"), $("prKeep").selectedOptions[0].textContent],
    [ctx.t("prProgram"), programSummary()],
    [ctx.t("prRunTimeSheet"), shown.runTime],
  ];
}

// The program in words: "50 °C, 1 min; 10 °C/min to 100 °C, 2 min".
function programSummary() {
  if (!hasProgram()) return "";
  const parts = [`${$("prT0").value} °C, ${$("prH0").value} min`];
  for (const [rate, to, hold] of ramps) parts.push(`${rate} °C/min → ${to} °C, ${hold} min`);
  return parts.join("; ");
}

function downloadCsv() {
  update();
  const text = csvText({
    meta: methodRows(),
    head: shown.head,
    rows: shown.rows,
    separator: ctx.separator(),
  });
  saveFile("tessaron-program.csv", "text/csv;charset=utf-8", text);
}

function downloadJson() {
  const answer = ctx.command("run", ctx.methodOptions({ program: true }));
  if (!answer.error) saveFile("tessaron-program.json", "application/json", answer.json);
}

function sheet() {
  update();
  const title = document.createElement("h2");
  title.textContent = ctx.t("prOven");
  const table = (rows, headRow) => {
    const el = document.createElement("table");
    if (headRow) {
      const tr = el.createTHead().insertRow();
      for (const text of headRow) {
        const th = document.createElement("th");
        th.scope = "col";
        th.textContent = text;
        tr.appendChild(th);
      }
    }
    const body = el.createTBody();
    for (const cells of rows) {
      const tr = body.insertRow();
      cells.forEach((text, i) => {
        const cell = document.createElement(!headRow && i === 0 ? "th" : "td");
        if (!headRow && i === 0) cell.scope = "row";
        cell.textContent = text;
        tr.appendChild(cell);
      });
    }
    return el;
  };
  const method = table(methodRows().filter(([, value]) => value !== ""));
  const nodes = [title, method];
  if (shown.rows.length) {
    const program = table(shown.rows, shown.head);
    program.className = "sheet-program";
    nodes.push(program);
  }
  return nodes;
}

// ---- The frame's hooks ----------------------------------------------------------

function init(context) {
  ctx = context;
  $ = ctx.$;
  for (const id of ["prFilm", "prHoldUp", "prT0", "prH0", "prEvery"])
    $(id).addEventListener("input", () => ctx.changed());
  $("prKeep").addEventListener("change", () => ctx.changed());
  for (const id of ["prMeasured"]) $(id).addEventListener("input", solve);
  $("prUnknown").addEventListener("change", solve);
  $("prUse").addEventListener("click", () => {
    ctx.typeInto($("prUse").dataset.field, $("prUse").dataset.link);
  });
  $("prAdd").addEventListener("click", () => {
    if (ramps.length >= MAX_RAMPS) return;
    ramps.push(["", "", ""]);
    drawRamps(rampId("Rate", ramps.length - 1));
    ctx.changed();
  });
  $("prCsv").addEventListener("click", downloadCsv);
  $("prJson").addEventListener("click", downloadJson);
}

// The link's texts into the fields: fi, tm, the program op (T0:H0,R:T:H,...),
// its kept quantity pk and row interval ev.
function read(tools) {
  const text = (key) => ctx.withSeparator(tools[key] || "");
  $("prFilm").value = text("fi");
  $("prHoldUp").value = text("tm");
  $("prEvery").value = text("ev");
  $("prKeep").value = Object.hasOwn(KEEP, tools.pk || "") ? tools.pk : "p";
  const parts = tools.op ? tools.op.split(",") : [];
  const first = (parts[0] || "").split(":");
  $("prT0").value = ctx.withSeparator(first[0] || "");
  $("prH0").value = ctx.withSeparator(first[1] || "");
  ramps = parts
    .slice(1, MAX_RAMPS + 1)
    .map((part) => [0, 1, 2].map((k) => ctx.withSeparator(part.split(":")[k] || "")));
  drawRamps();
}

function write(tools) {
  const put = (key, id) => {
    const text = ctx.linkNumber($(id).value);
    if (text) tools[key] = text;
  };
  put("fi", "prFilm");
  put("tm", "prHoldUp");
  if (!hasProgram()) return;
  tools.op = ovenText();
  tools.pk = $("prKeep").value;
  put("ev", "prEvery");
}

module.exports = { NAME, TEXTS, init, update, read, write, options, sheet };
