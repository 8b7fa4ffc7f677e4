// The program tool: a chromatographer's method through tessaron-calc's run
// command. The column's film (its phase ratio), a hold-up time as the set
// point, the column solved from a measured hold-up time, and an oven
// program in time, with an inlet-pressure program beside it, with its
// table, plot and downloads. Every number shown is
// a text of the engine's run answer (workbench.cpp); this file only moves
// texts between it and the document.
"use strict";

const { plot, fit, widthIn } = require("./plot.js");
const { csvText, saveFile } = require("./csv.js");
const { stepNodes } = require("./sheet.js");

const NAME = "program";
// The most ramps a program has here.
const MAX_RAMPS = 6;
const KEEP = { p: "pressure", f: "flow", v: "velocity" };
const SET_POINTS = ["--pressure", "--flow", "--velocity", "--hold-up-time"];
// The two programs in time, each a first step and ramps: the ids of the
// first step's fields; the ramps' ids and text keys are `prefix` with
// Rate, To, Hold, Name, Remove and the ramp's number, its box's and Add
// button's `prefix` with Ramps and Add; the link key, the option and the
// text key of its title. `ramps` holds the ramps' texts, [rate, to, hold]
// each, as the fields hold them.
const programOf = (prefix, start, key, option, title) => ({
  prefix,
  start,
  key,
  option,
  title,
  ramps: [],
});
const OVEN = programOf("pr", ["prT0", "prH0"], "op", "--oven", "prOven");
const PRESSURE = programOf("prP", ["prP0", "prPH0"], "pp", "--pressure-program", "prPressure");
const PROGRAMS = [OVEN, PRESSURE];
// The fields of the tool's link keys, as text keys of their labels.
const LINK_LABELS = {
  fi: ["prFilm"],
  op: ["prOven"],
  ev: ["prOven", "prEvery"],
  pk: ["prOven", "ovKeep"],
  pp: ["prPressure"],
  tm: ["prHoldUp"],
  sm: ["prSolve", "prMeasured"],
  su: ["prSolve", "prUnknown"],
};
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
    keepSet: "what was set",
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
    prPressure: "Inlet pressure program in time (optional)",
    prPressureHint:
      "When given, the inlet pressure follows this program beside the oven program, in kPa above the ambient pressure; after its end its last pressure holds.",
    prP0: "Initial pressure, kPa gauge",
    prPRamp: "Pressure ramp {n}",
    prPRate: "Rate, kPa/min",
    prPTo: "Final pressure, kPa gauge",
    prPHold: "Hold, min",
    prPRemoveName: "Remove pressure ramp {n}",
    prPAdd: "Add pressure ramp",
    prByPressure:
      "The pressure program sets the inlet pressure: no quantity is kept, and neither the calculator's pressure, flow or velocity nor the hold-up time set point applies.",
    prJson: "Download JSON",
    prRunTime: "Run time: {time} min",
    prRunTimeSheet: "Run time, min",
    prNone: "No program: give an initial temperature and its hold.",
    prMissing: "fill in a number",
    prNotANumber: "not a number with the decimal separator “{sep}”",
    prTime: "Time, min",
    prPlotTitle: "Inlet pressure, column flow, velocity and oven temperature against time",
    plotTemp: "oven temperature",
    prSetPoint: "Set point",
    prProgram: "Oven program",
    prPressureSheet: "Pressure program",
    prPhaseSheet: "Phase ratio",
  },
  de: {
    keepSet: "die Vorgabe",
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
    prPressure: "Eingangsdruckprogramm über der Zeit (optional)",
    prPressureHint:
      "Wenn angegeben, folgt der Eingangsdruck neben dem Ofenprogramm diesem Programm, in kPa über dem Umgebungsdruck; nach seinem Ende bleibt sein letzter Druck.",
    prP0: "Anfangsdruck, kPa Überdruck",
    prPRamp: "Druckrampe {n}",
    prPRate: "Rate, kPa/min",
    prPTo: "Enddruck, kPa Überdruck",
    prPHold: "Haltezeit, min",
    prPRemoveName: "Druckrampe {n} entfernen",
    prPAdd: "Druckrampe hinzufügen",
    prByPressure:
      "Das Druckprogramm bestimmt den Eingangsdruck: keine Größe wird konstant gehalten, und weder Druck, Fluss oder Geschwindigkeit des Rechners noch der Sollwert Totzeit gelten.",
    prJson: "JSON herunterladen",
    prRunTime: "Laufzeit: {time} min",
    prRunTimeSheet: "Laufzeit, min",
    prNone: "Kein Programm: Anfangstemperatur und Haltezeit angeben.",
    prMissing: "eine Zahl eintragen",
    prNotANumber: "keine Zahl mit dem Dezimaltrennzeichen „{sep}“",
    prTime: "Zeit, min",
    prPlotTitle: "Eingangsdruck, Säulenfluss, Geschwindigkeit und Ofentemperatur über der Zeit",
    plotTemp: "Ofentemperatur",
    prSetPoint: "Sollwert",
    prProgram: "Ofenprogramm",
    prPressureSheet: "Druckprogramm",
    prPhaseSheet: "Phasenverhältnis",
  },
};

let ctx = null;
let $ = null;
// The last answer with a program: its columns as rows of cells, the head,
// its run time; the last phase ratio; the language the ramps are named in.
let shown = { head: [], rows: [], runTime: "" };
let beta = "";
let named = "";

// ---- The fields ---------------------------------------------------------

const rampId = (program, kind, i) => `${program.prefix}${kind}${i + 1}`;
const RAMP_KINDS = ["Rate", "To", "Hold"];

// A program's ramps' rows, drawn again from its `ramps`; `focus` the id
// to focus after.
function drawRamps(program, focus) {
  const { ramps } = program;
  const box = $(`${program.prefix}Ramps`);
  const fragment = document.createDocumentFragment();
  ramps.forEach((texts, i) => {
    const row = document.createElement("div");
    row.className = "ramp";
    row.setAttribute("role", "group");
    row.setAttribute("aria-labelledby", rampId(program, "Name", i));
    const name = document.createElement("span");
    name.className = "ramp-name";
    name.id = rampId(program, "Name", i);
    name.textContent = ctx.t(`${program.prefix}Ramp`).replace("{n}", i + 1);
    row.appendChild(name);
    RAMP_KINDS.forEach((kind, k) => {
      const cell = document.createElement("span");
      cell.className = "cell";
      const label = document.createElement("label");
      label.htmlFor = rampId(program, kind, i);
      label.textContent = ctx.t(program.prefix + kind);
      const input = document.createElement("input");
      input.id = rampId(program, kind, i);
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
    remove.id = rampId(program, "Remove", i);
    remove.textContent = ctx.t("prRemove");
    remove.setAttribute("aria-label", ctx.t(`${program.prefix}RemoveName`).replace("{n}", i + 1));
    remove.addEventListener("click", () => {
      ramps.splice(i, 1);
      const next =
        i < ramps.length
          ? rampId(program, "Remove", i)
          : ramps.length
            ? rampId(program, "Remove", i - 1)
            : `${program.prefix}Add`;
      drawRamps(program, next);
      ctx.changed();
    });
    row.appendChild(remove);
    fragment.appendChild(row);
  });
  box.replaceChildren(fragment);
  named = ctx.lang();
  $(`${program.prefix}Add`).disabled = ramps.length >= MAX_RAMPS;
  if (focus) $(focus).focus();
}

// A program's fields in order: [id, text], the first step's first.
function programFields(program) {
  const fields = program.start.map((id) => [id, $(id).value]);
  program.ramps.forEach((texts, i) =>
    RAMP_KINDS.forEach((kind, k) => fields.push([rampId(program, kind, i), texts[k]])),
  );
  return fields;
}

// Whether the fields give a program at all.
function hasProgram(program) {
  return program.ramps.length > 0 || program.start.some((id) => $(id).value !== "");
}

// The program as tessaron-calc's text X0:H0,R1:X1:H1,... of the fields'
// link texts.
function programText(program) {
  const link = programFields(program).map(([, text]) => ctx.linkNumber(text));
  const pieces = [link.slice(0, 2).join(":")];
  for (let i = 0; i < program.ramps.length; i++)
    pieces.push(link.slice(2 + 3 * i, 5 + 3 * i).join(":"));
  return pieces.join(",");
}

// The program fields that cannot be read: {id: reason}.
function programMarks() {
  const marks = {};
  for (const program of PROGRAMS) {
    if (!hasProgram(program)) continue;
    for (const [id, text] of programFields(program)) {
      if (text.trim() === "") marks[id] = ctx.t("prMissing");
      else if (Number.isNaN(ctx.number(text))) marks[id] = ctx.t("prNotANumber");
    }
  }
  const every = $("prEvery").value;
  if (every !== "" && Number.isNaN(ctx.number(every))) marks.prEvery = ctx.t("prNotANumber");
  return marks;
}

// ---- The method's options --------------------------------------------------

// The film, the hold-up time set point in place of the calculator's, and
// with `program` the oven program, its kept quantity and row interval, and
// the pressure program in place of the set point and the kept quantity. A
// program with a field that cannot be read, and a pressure program without
// an oven program, wait for the field (ctx.waitFor).
function options(opts, { program = false } = {}) {
  // A film that is no number is given as typed, for the reader to refuse:
  // it is not a bare column.
  const filmText = $("prFilm").value;
  if (filmText) opts.push(["--film", ctx.linkNumber(filmText) || filmText]);
  const pressure = program && hasProgram(PRESSURE);
  const holdUp = hasProgram(PRESSURE) ? "" : ctx.linkNumber($("prHoldUp").value);
  if (holdUp || pressure) {
    for (let i = opts.length - 1; i >= 0; i--)
      if (SET_POINTS.includes(opts[i][0])) opts.splice(i, 1);
  }
  if (holdUp) opts.push(["--hold-up-time", holdUp]);
  if (!program) return;
  const marks = programMarks();
  for (const given of PROGRAMS.filter(hasProgram)) {
    const marked = programFields(given).find(([id]) => marks[id]);
    opts.push([given.option, marked ? ctx.waitFor(nameOf(marked[0])) : programText(given)]);
  }
  if (!hasProgram(OVEN)) {
    if (pressure) opts.push(["--oven", ctx.waitFor(nameOf("prT0"))]);
    return;
  }
  // Without a choice the method keeps what was set, as tessaron-calc does.
  if (!pressure && KEEP[$("prKeep").value]) opts.push(["--keep", KEEP[$("prKeep").value]]);
  const every = ctx.linkNumber($("prEvery").value);
  if (marks.prEvery) opts.push(["--every", ctx.waitFor(nameOf("prEvery"))]);
  else if (every) opts.push(["--every", every]);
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
  const ramp = /^(prP?)(Rate|To|Hold)(\d)$/.exec(id);
  const name = el ? el.textContent : id;
  if (!ramp) return name;
  const program = PROGRAMS.find((p) => p.prefix === ramp[1]);
  return `${ctx.t(`${program.prefix}Ramp`).replace("{n}", ramp[3])}, ${name}`;
}

// The field of a program's step that the engine refused (error.oven or
// error.pressureProgram: its index, the first step first, and which of its
// values).
function stepField(program, step = { index: 0, what: "" }) {
  const { index, what } = step;
  if (index === 0) return program.start[what === "hold" ? 1 : 0];
  const kind = { rate: "Rate", temperature: "To", pressure: "To", hold: "Hold" }[what];
  return rampId(program, kind, index - 1);
}

// A column's head: the engine's title and unit, in the page's language.
const head = (column) => `${column.title}, ${column.unit}`;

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
  const box = $("programPlot");
  const draw = (width) => programPlot(columns, rows, width);
  box.replaceChildren(...(rows.length ? [fit(draw, widthIn(box))] : []));
}

// The flows against time, and the oven's temperature where the program is
// one in time.
function programPlot(columns, rows, width) {
  const col = (key) => columns.findIndex((c) => c.key === key);
  const series = [
    ["inlet_pressure", "p", "plotPres"],
    ["column_flow", "f", "plotFlow"],
    ["velocity", "v", "plotVel"],
    ["temperature", "t", "plotTemp"],
  ]
    .filter(([key]) => col(key) > 0)
    .map(([key, cls, name]) => ({
      col: col(key),
      cls,
      name: ctx.t(name),
      // A pressure's unit without "gauge".
      unit: columns[col(key)].unit.split(" ")[0],
    }));
  return plot(rows, {
    labels: { title: ctx.t("prPlotTitle"), x: ctx.t("prTime") },
    series,
    number: cellNumber,
    ticks: ctx.ticks,
    width,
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
  if (hasProgram(PRESSURE)) return [ctx.t("prSetPoint"), ""];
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
    // The size solved for is not waited for.
    const unknown = `--${$("prUnknown").value}`;
    const opts = ctx
      .methodOptions()
      .filter(
        ([option, text]) =>
          !SET_POINTS.includes(option) && !(option === unknown && typeof text === "object"),
      );
    const pressure = $("edPres").value;
    opts.push(
      ["--pressure", pressure ? ctx.linkNumber(pressure) : ctx.waitFor(ctx.t("edPres"))],
      ["--hold-up-time", measured],
      ["--solve", $("prUnknown").value],
      ["--format", "table"],
    );
    answer = ctx.command("run", opts);
  }
  const error = answer && answer.error;
  const waits = error && error.waits;
  const id = error && CALC_FIELDS[error.option];
  const reason = id ? `${ctx.t(id)}: ${error.reason}` : error && error.reason;
  mark("prMeasured", error && !waits ? reason : "");
  const solved = answer && !error ? answer.solved : null;
  const length = solved && solved.unknown === "length";
  const key = length ? "prSolvedLength" : "prSolvedDiameter";
  $("prSolved").textContent = solved
    ? ctx.t(key).replace("{value}", solved.text)
    : waits
      ? error.reason
      : "";
  $("prUse").hidden = !solved;
  $("prUse").dataset.field = length ? "edLen" : "edDmr";
  $("prUse").dataset.link = solved ? solved.link : "";
}

function update() {
  if (named !== ctx.lang()) for (const program of PROGRAMS) drawRamps(program);
  const sep = ctx.separator();
  const marks = programMarks();
  const fields = PROGRAMS.flatMap(programFields);
  for (const [id] of [...fields, ["prEvery"], ["prFilm"], ["prHoldUp"]]) mark(id, "");
  const reasons = [];
  for (const [id, why] of Object.entries(marks)) {
    mark(id, why);
    reasons.push(`${nameOf(id)}: ${why.replace("{sep}", sep)}.`);
  }
  // A pressure program takes the place of the kept quantity and the
  // hold-up time set point.
  const pressure = hasProgram(PRESSURE);
  $("prKeep").disabled = $("prHoldUp").disabled = pressure;
  $("prByPressure").textContent = pressure ? ctx.t("prByPressure") : "";
  const opts = ctx.methodOptions({ program: true });
  const program = opts.some(([option]) => option === "--oven");
  let answer = ctx.command("run", [...opts, ["--format", "table"]]);
  const error = answer.error;
  if (error && error.waits) {
    // What it waits for besides the fields marked here.
    const own = new Set(Object.keys(marks).map(nameOf));
    const others = error.waits.filter((label) => !own.has(label));
    if (others.length) reasons.push(ctx.waitingFor(others));
  } else if (error) {
    let id = { "--film": "prFilm", "--hold-up-time": "prHoldUp", "--every": "prEvery" }[
      error.option
    ];
    if (error.option === "--oven") id = stepField(OVEN, error.oven);
    if (error.option === "--pressure-program") id = stepField(PRESSURE, error.pressureProgram);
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
  }
  // The phase ratio all the same, from the method without the program.
  if (error && error.option !== "--film" && program)
    answer = ctx.command("run", [...ctx.methodOptions(), ["--format", "table"]]);
  $("prWhy").textContent = reasons.join(" ");
  beta = answer.error ? "" : answer.phaseRatio;
  $("prPhase").textContent = beta ? ctx.t("prPhase").replace("{beta}", beta) : "";
  $("prNotes").textContent = answer.error ? "" : answer.notes.join(" ");
  const ok = program && !error;
  drawTable(ok ? answer.columns : []);
  shown.runTime = ok ? answer.runTime : "";
  const none = hasProgram(OVEN) ? "" : ctx.t("prNone");
  $("prRunTime").textContent = ok ? ctx.t("prRunTime").replace("{time}", answer.runTime) : none;
  for (const id of ["programBox", "prCsv", "prJson"]) $(id).hidden = !ok;
  solve();
}

// ---- Downloads and the sheet ----------------------------------------------

// The method as [label, value] rows: the calculator's column, the film,
// the set point, the program. `summary(program, unit)` writes a program:
// one text, or its steps for the sheet.
function methodRows(summary = (program, unit) => programSteps(program, unit).join("; ")) {
  const gas = $("cbGas").selectedOptions[0];
  return [
    [ctx.t("edLen"), $("edLen").value],
    [ctx.t("edDmr"), $("edDmr").value],
    [ctx.t("prFilm"), $("prFilm").value],
    [ctx.t("prPhaseSheet"), beta],
    [ctx.t("cbGas"), gas ? gas.textContent : ""],
    setPoint(),
    [ctx.t("ovKeep"), hasProgram(PRESSURE) ? "" : $("prKeep").selectedOptions[0].textContent],
    [ctx.t("prProgram"), summary(OVEN, "°C")],
    ...(hasProgram(PRESSURE) ? [[ctx.t("prPressureSheet"), summary(PRESSURE, "kPa")]] : []),
    [ctx.t("prRunTimeSheet"), shown.runTime],
  ];
}

// A program's steps in words: ["50 °C, 1 min", "10 °C/min → 100 °C, 2 min"];
// none without the program.
function programSteps(program, unit) {
  if (!hasProgram(program)) return [];
  const [first, hold] = program.start.map((id) => $(id).value);
  const parts = [`${first} ${unit}, ${hold} min`];
  for (const [rate, to, ends] of program.ramps)
    parts.push(`${rate} ${unit}/min → ${to} ${unit}, ${ends} min`);
  return parts;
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
        if (Array.isArray(text)) cell.append(...stepNodes(text, "; "));
        else cell.textContent = text;
        tr.appendChild(cell);
      });
    }
    return el;
  };
  // A program's steps each on one line, the line broken between them.
  const rows = methodRows(programSteps).filter(([, value]) => String(value) !== "");
  const method = table(rows);
  const nodes = [title, method];
  if (shown.rows.length) {
    const program = table(shown.rows, shown.head);
    program.className = "sheet-program";
    nodes.push(program);
  }
  return nodes;
}

// ---- The frame's hooks ----------------------------------------------------------

// The film and the hold-up time set point into the calculator, which
// computes the same column as the tools (a pressure program holds no
// hold-up time).
function calculator(calc) {
  calc.setFilm($("prFilm").value);
  calc.setHoldUp(hasProgram(PRESSURE) ? "" : $("prHoldUp").value);
}

// The user set the calculator's pressure, flow or velocity, or chose one
// of them as the set point: it replaces the hold-up time set point.
function setPointTaken() {
  if (!$("prHoldUp").value) return;
  $("prHoldUp").value = "";
  mark("prHoldUp", "");
}

// The hold-up time set point chosen in the calculator: its hold-up time.
function holdUpFrom(text) {
  $("prHoldUp").value = text;
}

function init(context) {
  ctx = context;
  $ = ctx.$;
  for (const id of ["prFilm", "prHoldUp", "prT0", "prH0", "prP0", "prPH0", "prEvery"])
    $(id).addEventListener("input", () => ctx.changed());
  $("prKeep").addEventListener("change", () => ctx.changed());
  const solveAgain = () => {
    solve();
    ctx.linkChanged();
  };
  $("prMeasured").addEventListener("input", solveAgain);
  $("prUnknown").addEventListener("change", solveAgain);
  $("prUse").addEventListener("click", () => {
    ctx.typeInto($("prUse").dataset.field, $("prUse").dataset.link);
  });
  for (const program of PROGRAMS) {
    $(`${program.prefix}Add`).addEventListener("click", () => {
      const { ramps } = program;
      if (ramps.length >= MAX_RAMPS) return;
      ramps.push(["", "", ""]);
      drawRamps(program, rampId(program, "Rate", ramps.length - 1));
      ctx.changed();
    });
  }
  $("prCsv").addEventListener("click", downloadCsv);
  $("prJson").addEventListener("click", downloadJson);
}

// The link's texts into the fields: fi, tm, the measured hold-up time sm
// and what it solves for su, the oven program op (T0:H0,R:T:H,...), its
// kept quantity pk and row interval ev, the pressure program pp
// (P0:H0,R:P:H,...). Returns what it could not take (ctx.linkSays): a
// choice it does not know, a step with more values than its fields, ramps
// past the page's six.
function read(tools) {
  const says = [];
  const text = (key) => ctx.withSeparator(tools[key] || "");
  $("prFilm").value = text("fi");
  $("prHoldUp").value = text("tm");
  $("prEvery").value = text("ev");
  $("prMeasured").value = text("sm");
  // A choice of a select: the link's when the select has it, else its
  // first.
  const choose = (id, key, known) => {
    const given = tools[key];
    $(id).value = known(given) ? given : $(id).options[0].value;
    if (given !== undefined && !known(given))
      says.push(ctx.linkSays.value(LINK_LABELS[key], given, ctx.shownOption(id)));
  };
  choose("prKeep", "pk", (given) => given === "" || Object.hasOwn(KEEP, given ?? ""));
  const unknowns = [...$("prUnknown").options].map((option) => option.value);
  choose("prUnknown", "su", (given) => unknowns.includes(given));
  for (const program of PROGRAMS) {
    const parts = tools[program.key] ? tools[program.key].split(",") : [];
    const rampName = (n) => () => ctx.t(`${program.prefix}Ramp`).replace("{n}", n);
    // A step's values, and what the link gave beyond the step's fields.
    const step = (part, size, name) => {
      const values = part.split(":");
      if (values.length > size) {
        const label = name ? [program.title, name] : [program.title];
        const taken = values.slice(0, size).join(":");
        says.push(ctx.linkSays.value(label, part, () => taken));
      }
      return values;
    };
    const first = step(parts[0] || "", 2);
    program.start.forEach((id, k) => {
      $(id).value = ctx.withSeparator(first[k] || "");
    });
    program.ramps = parts
      .slice(1, MAX_RAMPS + 1)
      .map((part, i) => step(part, 3, rampName(i + 1)))
      .map((values) => [0, 1, 2].map((k) => ctx.withSeparator(values[k] || "")));
    if (parts.length - 1 > MAX_RAMPS) {
      const names = parts.slice(MAX_RAMPS + 1).map((_, i) => rampName(MAX_RAMPS + 1 + i));
      says.push(ctx.linkSays.rows([program.title], () => names.map((name) => name()), MAX_RAMPS));
    }
    drawRamps(program);
  }
  return says;
}

function write(tools) {
  const put = (key, id) => {
    const text = ctx.linkNumber($(id).value);
    if (text) tools[key] = text;
  };
  put("fi", "prFilm");
  put("tm", "prHoldUp");
  put("sm", "prMeasured");
  // What the column is solved for, when it is not the select's first choice.
  if ($("prUnknown").selectedIndex > 0) tools.su = $("prUnknown").value;
  if (hasProgram(PRESSURE)) tools.pp = programText(PRESSURE);
  if (!hasProgram(OVEN)) return;
  tools.op = programText(OVEN);
  if ($("prKeep").value) tools.pk = $("prKeep").value;
  put("ev", "prEvery");
}

module.exports = {
  NAME,
  TEXTS,
  LINK_LABELS,
  CALC_FIELDS,
  init,
  update,
  read,
  write,
  options,
  sheet,
  calculator,
  setPointTaken,
  holdUpFrom,
};
