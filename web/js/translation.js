// The method translation: the calculator's method (with the program tool's
// film and oven program where it gives them) moved to another column, gas,
// outlet or speed by tessaron-calc translate, and the retention times of a
// solute file the user picks predicted under it by tessaron-calc predict.
// Every text shown is the engine's; this file only moves texts between the
// fields, the commands and the document.
"use strict";

const { csvText, saveFile } = require("./csv.js");
const { fit, widthIn, svgNode, svgOf, axisTicks } = require("./plot.js");

const NAME = "translation";

const TEXTS = {
  en: {
    trTitle: "Method translation",
    trLead:
      "The method above on another column, carrier gas or outlet, or faster. Empty fields keep the original's.",
    trTarget: "New column and gas",
    trLen: "New length, m",
    trDmr: "New inner diameter, mm",
    trFilm: "New film thickness, µm",
    trGas: "New carrier gas",
    trOutlet: "New column outlet",
    trOutletKPa: "New outlet pressure, kPa abs.",
    trAsOriginal: "as the original",
    trSetPoint: "New set point and retention times",
    trSet: "Set point of the new method",
    trGain: "Speed gain",
    trPres: "Inlet pressure (gauge)",
    trFlow: "Column flow, ml/min",
    trVel: "Mean velocity, cm/s",
    trTime: "Hold-up time, min",
    trOpt: "Optimum velocity",
    trOptEfficiency: "most efficient",
    trOptSpeed: "fastest",
    trKeep: "The new method keeps",
    trKeepGain: "the speed gain (default)",
    trTimes: "Retention times, min (separated by ; or spaces)",
    trNone: "Give a new column, gas, outlet or set point to translate the method.",
    trInstrument: "Ready to type into the instrument",
    trNewOven: "Oven program",
    trNewControl: "Control",
    trNewPressure: "Pressure program",
    trTimesOut: "Retention times, min",
    trJson: "Download JSON",
    trCsv: "Download translation CSV",
    trSolutes: "Solute file (CSV of retention parameters; it stays on this computer)",
    trSolutesHelp:
      "One compound a line under a header of Name, Tchar (the characteristic temperature, °C; a header “Tchar (K)” takes kelvin), thetachar (the characteristic constant, K), dCp (the heat-capacity change, J/(mol K)) and, if you like, phase and beta_ref (the phase ratio of the parameters, 250 without it); separated by commas with decimal points, or by semicolons with decimal commas.",
    trAlkanes: "Use the n-alkanes",
    trTemplate: "Download the template",
    trPredictCaption: "Predicted retention times, original method",
    trBothCaption: "Predicted retention times, both methods",
    trChrom: "Predicted chromatogram",
    trPredictSheet: "Predicted retention times",
    trChromOriginal: "Original method",
    trChromTranslated: "Translated method",
    trAxis: "Time, min",
    trTimeNotANumber: "“{text}” is not a number with the decimal separator “{sep}”",
    trRowsShown: "The first {shown} of {total} rows.",
    trShowAll: "Show all rows",
  },
  de: {
    trTitle: "Methodenübertragung",
    trLead:
      "Die Methode oben auf einer anderen Säule, mit einem anderen Träger-Gas oder Säulenausgang oder schneller. Leere Felder übernehmen die ursprünglichen Werte.",
    trTarget: "Neue Säule und neues Gas",
    trLen: "Neue Länge, m",
    trDmr: "Neuer Innendurchmesser, mm",
    trFilm: "Neue Filmdicke, µm",
    trGas: "Neues Träger-Gas",
    trOutlet: "Neuer Säulenausgang",
    trOutletKPa: "Neuer Ausgangsdruck, kPa abs.",
    trAsOriginal: "wie ursprünglich",
    trSetPoint: "Neuer Sollwert und Retentionszeiten",
    trSet: "Sollwert der neuen Methode",
    trGain: "Geschwindigkeitsgewinn",
    trPres: "Eingangsdruck (Überdruck)",
    trFlow: "Säulenfluss, ml/min",
    trVel: "Mittlere Geschwindigkeit, cm/s",
    trTime: "Totzeit, min",
    trOpt: "Optimale Geschwindigkeit",
    trOptEfficiency: "höchste Effizienz",
    trOptSpeed: "schnellste",
    trKeep: "Die neue Methode hält konstant",
    trKeepGain: "den Geschwindigkeitsgewinn (Vorgabe)",
    trTimes: "Retentionszeiten, min (getrennt durch ; oder Leerzeichen)",
    trNone:
      "Geben Sie eine neue Säule, ein Gas, einen Ausgang oder einen Sollwert an, um die Methode zu übertragen.",
    trInstrument: "Zum Eintippen ins Gerät",
    trNewOven: "Ofenprogramm",
    trNewControl: "Regelung",
    trNewPressure: "Druckprogramm",
    trTimesOut: "Retentionszeiten, min",
    trJson: "JSON herunterladen",
    trCsv: "Übertragung als CSV herunterladen",
    trSolutes: "Substanzdatei (CSV mit Retentionsparametern; sie bleibt auf diesem Computer)",
    trSolutesHelp:
      "Eine Substanz je Zeile unter einer Kopfzeile aus Name, Tchar (die charakteristische Temperatur, °C; eine Kopfzeile „Tchar (K)“ nimmt Kelvin), thetachar (die charakteristische Konstante, K), dCp (die Änderung der Wärmekapazität, J/(mol K)) und nach Wunsch phase und beta_ref (das Phasenverhältnis der Parameter, ohne es 250); getrennt durch Kommas mit Dezimalpunkt oder durch Semikolons mit Dezimalkomma.",
    trAlkanes: "Die n-Alkane verwenden",
    trTemplate: "Vorlage herunterladen",
    trPredictCaption: "Vorhergesagte Retentionszeiten, ursprüngliche Methode",
    trBothCaption: "Vorhergesagte Retentionszeiten, beide Methoden",
    trChrom: "Vorhergesagtes Chromatogramm",
    trPredictSheet: "Vorhergesagte Retentionszeiten",
    trChromOriginal: "Ursprüngliche Methode",
    trChromTranslated: "Übertragene Methode",
    trAxis: "Zeit, min",
    trTimeNotANumber: "„{text}“ ist keine Zahl mit dem Dezimaltrennzeichen „{sep}“",
    trRowsShown: "Die ersten {shown} von {total} Zeilen.",
    trShowAll: "Alle Zeilen zeigen",
  },
};

// The number fields of the new column: element, link key, option.
const NUMBERS = [
  ["trLen", "tl", "--to-length"],
  ["trDmr", "td", "--to-diameter"],
  ["trFilm", "tfi", "--to-film"],
];
// The set points, one at a time: link key, option, label.
const SETS = [
  ["tsg", "--speed-gain", "trGain"],
  ["tp", "--to-pressure", "trPres"],
  ["tf", "--to-flow", "trFlow"],
  ["tv", "--to-velocity", "trVel"],
  ["ttm", "--to-hold-up-time", "trTime"],
  ["topt", "--to-optimum", "trOpt"],
];
const OUTLETS = { atm: "atmosphere", vac: "vacuum" };
// The fields of the tool's link keys, as text keys of their labels.
const LINK_LABELS = {
  tl: ["trLen"],
  td: ["trDmr"],
  tfi: ["trFilm"],
  tg: ["trGas"],
  to: ["trOutlet"],
  tk: ["trKeep"],
  rt: ["trTimes"],
};
for (const [key, , label] of SETS) LINK_LABELS[key] = ["trSet", label];
// The field that each option's error marks.
const FIELD_OF = {
  "--to-length": "trLen",
  "--to-diameter": "trDmr",
  "--to-film": "trFilm",
  "--to-gas": "trGas",
  "--to-outlet": "trOutletKPa",
  "--to-optimum": "trSet",
  "--to-keep": "trKeep",
  "--retention-times": "trTimes",
};
for (const [, option] of SETS.slice(0, 5)) FIELD_OF[option] = "trValue";
const MARKED = ["trLen", "trDmr", "trFilm", "trGas", "trOutletKPa", "trSet", "trValue", "trKeep"];

let ctx = null;
let $ = null;
let answer = null; // the last translation, or null
let jsonOf = () => ""; // its json, written when it is downloaded
let solutes = null; // {name, text} of the file picked or the set built in
// The set built in: the README's n-alkanes, as if that file were picked.
const ALKANES = "n-alkanes.csv";
let gasCode = ""; // the new gas's code, "" for the original's

function el(tag, attrs = {}, text) {
  const node = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) node.setAttribute(k, v);
  if (text !== undefined) node.textContent = text;
  return node;
}

// A page text as an option's text: the link text of a number, else the text
// itself, for the engine to say what is wrong with it.
function optionText(text) {
  return ctx.linkNumber(text) || text.trim();
}

// The retention times as option texts; a list separated by ";" or spaces.
function times() {
  return $("trTimes")
    .value.split(/[;\s]+/)
    .filter((part) => part !== "")
    .map(optionText);
}

// The first retention time that is no number in the page's notation and
// that the option would read as two (a decimal comma where the separator is
// the point): the page marks it, and no retention time is translated.
function unreadTime() {
  return $("trTimes")
    .value.split(/[;\s]+/)
    .find((part) => optionText(part).includes(","));
}

function unitName() {
  const unit = ctx.methodOptions().find(([option]) => option === "--unit");
  return unit ? unit[1] : "";
}

// The new method's options; empty when nothing is given.
function targetOptions() {
  const opts = [];
  const add = (option, text) => {
    if (text !== "") opts.push([option, text]);
  };
  for (const [id, , option] of NUMBERS) add(option, optionText($(id).value));
  const gas = ctx.gases().find((g) => String(g.code) === gasCode);
  if (gas) add("--to-gas", gas.option);
  const outlet = $("trOutlet").value;
  if (outlet) add("--to-outlet", OUTLETS[outlet] || optionText($("trOutletKPa").value));
  const set = SETS.find(([key]) => key === $("trSet").value);
  add(set[1], set[0] === "topt" ? $("trOptimum").value : optionText($("trValue").value));
  // The optimum is the solute's: the efficiency tool's, or the engine's own.
  if (set[0] === "topt") opts.push(...(ctx.tool("efficiency")?.soluteOptions?.() ?? []));
  if ($("trKeep").value) add("--to-keep", $("trKeep").value);
  const rt = times();
  if (rt.length && unreadTime() === undefined) add("--retention-times", rt.join(","));
  return opts;
}

// The original method: the calculator's and the program tool's; a split
// injector has no part in a translation.
function originalOptions() {
  return ctx
    .methodOptions({ program: true })
    .filter(([option]) => option !== "--split-flow" && option !== "--split-ratio");
}

function mark(id, reason) {
  const field = $(id);
  field.setAttribute("aria-describedby", `${id}-why`);
  $(`${id}-why`).textContent = reason;
  if (reason) field.setAttribute("aria-invalid", "true");
  else field.removeAttribute("aria-invalid");
}

// The texts that follow the language and the calculator: the gas names,
// the set point's label and unit.
function relabel() {
  const t = ctx.t;
  // The gases by the calculator's list's names.
  const names = Object.fromEntries([...$("cbGas").options].map((o) => [o.dataset.code, o.text]));
  const select = $("trGas");
  select.textContent = "";
  select.appendChild(el("option", { value: "" }, t("trAsOriginal")));
  for (const gas of ctx.gases()) {
    const code = String(gas.code);
    select.appendChild(el("option", { value: code }, names[code] || gas.name));
  }
  select.value = gasCode;
  if (select.selectedIndex < 0) select.value = gasCode = "";
  $("trOutlet").options[0].textContent = t("trAsOriginal");
  const set = SETS.find(([key]) => key === $("trSet").value);
  $("trValueLabel").textContent = set[0] === "tp" ? `${t("trPres")}, ${unitName()}` : t(set[2]);
  $("trValueRow").hidden = set[0] === "topt";
  $("trOptRow").hidden = set[0] !== "topt";
  $("trOutletKPa").disabled = $("trOutlet").value !== "given";
}

// A long table shows its first SHOWN_ROWS rows until the user asks for all
// of them: laying out thousands of rows again on every keystroke is what
// made a large solute file slow.
const SHOWN_ROWS = 100;
// The ids of the tables shown whole, until another file is picked.
const wholeTables = new Set();

// A table of the engine's columns ({title, unit, cells, words}) in a box of
// its own that scrolls.
function columnsTable(id, caption, columns) {
  const box = el("div", { class: "scroll", tabindex: "0", role: "region" });
  box.setAttribute("aria-labelledby", `${id}Caption`);
  const table = el("table", { id });
  table.createCaption().textContent = caption;
  table.caption.id = `${id}Caption`;
  const head = table.createTHead().insertRow();
  // A column without a title (the notes) has no header.
  for (const c of columns) {
    const title = [c.title, c.unit].filter(Boolean).join(", ");
    head.appendChild(title ? el("th", { scope: "col" }, title) : el("td"));
  }
  const body = table.createTBody();
  const rows = columns.length ? columns[0].cells.length : 0;
  const shown = wholeTables.has(id) ? rows : Math.min(rows, SHOWN_ROWS);
  for (let r = 0; r < shown; r++) {
    const tr = body.insertRow();
    for (const c of columns) {
      const td = tr.insertCell();
      td.textContent = c.cells[r];
      if (c.words) td.className = "words";
    }
  }
  box.appendChild(table);
  if (shown === rows) return box;
  const whole = el("div");
  const more = el("p", { id: `${id}More` });
  more.textContent = `${ctx.t("trRowsShown").replace("{shown}", shown).replace("{total}", rows)} `;
  const all = el("button", { type: "button" }, ctx.t("trShowAll"));
  all.addEventListener("click", () => {
    wholeTables.add(id);
    whole.replaceWith(columnsTable(id, caption, columns));
    document.getElementById(id).parentElement.focus();
  });
  more.appendChild(all);
  whole.append(box, more);
  return whole;
}

// The predicted retention times of one method as a stick chromatogram for
// `width` px: a line at each compound's time (dashed when it elutes after
// the program), its name beside it where no other stick is under it, and a
// time axis with round ticks from zero. The sticks are one path (two with
// the dashed), thin where there are many of them. `columns` are the
// prediction's (name, retention time, ...); `end` the minutes the axis spans.
function chromatogram(columns, title, end, width = 680) {
  const W = width,
    H = 170,
    L = 14,
    R = 14,
    T = 22,
    B = 36;
  const svg = svgOf(W, H, "plot sticks", title);
  const add = (name, attrs, text) => svgNode(svg, name, attrs, text);
  add("text", { x: L, y: 14, class: "head" }, title);
  const x = (minutes) => L + (minutes / end) * (W - L - R);
  const base = H - B;
  add("line", { class: "axis", x1: L, y1: base, x2: W - R, y2: base });
  for (const tick of axisTicks(ctx.ticks, 0, end, W - L - R)) {
    const at = x(tick.value);
    add("line", { class: "axis", x1: at, y1: base, x2: at, y2: base + 4 });
    add("text", { x: at, y: base + 14, "text-anchor": "middle" }, tick.text);
  }
  add("text", { x: W - R, y: base + 28, "text-anchor": "end" }, ctx.t("trAxis"));
  const note = notesOf(columns);
  const sticks = [];
  columns[0].cells.forEach((name, i) => {
    const at = ctx.number(columns[1].cells[i]);
    // One after the axis's end stands at its end, dashed.
    if (Number.isFinite(at))
      sticks.push({ px: x(Math.min(at, end)), name, beyond: !!note && note.cells[i] !== "" });
  });
  sticks.sort((a, b) => a.px - b.px);
  const dense = sticks.length > (W - L - R) / 4;
  for (const beyond of [false, true]) {
    const d = sticks
      .filter((s) => s.beyond === beyond)
      .map((s) => `M${(dense ? Math.round(s.px) + 0.5 : s.px).toFixed(1)} ${base}V${T}`);
    const cls = `stick${beyond ? " beyond" : ""}${dense ? " dense" : ""}`;
    if (d.length) add("path", { class: cls, d: d.join("") });
  }
  // A name runs down the right of its stick, about 14 px wide.
  let lastName = -Infinity;
  sticks.forEach(({ px, name }, i) => {
    const next = i + 1 < sticks.length ? sticks[i + 1].px : Infinity;
    if (px - lastName >= 15 && next - px >= 15) {
      add("text", { x: px + 2, y: T, transform: `rotate(90 ${px + 2} ${T})`, dy: "-3" }, name);
      lastName = px;
    }
  });
  return svg;
}

// The notes' column of a prediction: where a compound elutes after the
// program.
const notesOf = (columns) => columns.find((c, i) => i > 1 && c.words);

// The minutes a set of predictions' axes span: past the last compound that
// elutes in the program (or the last of all, when none does).
function axisEnd(...sets) {
  const timesOf = (columns, all) =>
    columns[1].cells
      .filter((cell, i) => all || !notesOf(columns) || notesOf(columns).cells[i] === "")
      .map((cell) => ctx.number(cell))
      .filter(Number.isFinite);
  let known = sets.flatMap((columns) => timesOf(columns, false));
  if (!known.length) known = sets.flatMap((columns) => timesOf(columns, true));
  return Math.max(1e-9, ...known) * 1.05;
}

// `lines`: the file's own, why it cannot be read or its warnings;
// `predicted` null where nothing is predicted.
function showSolutes(predicted, lines) {
  const box = $("trPredict");
  box.textContent = "";
  const list = $("trSolutes-why");
  list.textContent = "";
  for (const line of lines) list.appendChild(el("li", {}, line));
  const own = $("trChromOwn");
  own.textContent = "";
  const shared = document.getElementById("programChromatogram");
  if (shared) shared.textContent = "";
  if (!solutes || !predicted) return;
  const where = shared || own;
  const single = fit(
    (width) =>
      chromatogram(
        predicted.columns,
        `${ctx.t("trChrom")}: ${ctx.t("trChromOriginal")}`,
        axisEnd(predicted.columns),
        width,
      ),
    widthIn(where),
  );
  if (shared) shared.appendChild(single);
  else if (!answer || !answer.originalPredicted) own.appendChild(single);
  // Its warnings, where no translation shows them.
  if (!answer) {
    const notes = el("ul", { class: "notes" });
    for (const line of predicted.notes) notes.appendChild(el("li", {}, line));
    box.appendChild(notes);
  }
  box.appendChild(columnsTable("trPredictTable", ctx.t("trPredictCaption"), predicted.columns));
  if (answer && answer.originalPredicted) {
    const end = axisEnd(answer.originalPredicted, answer.translatedPredicted);
    const width = widthIn(own);
    for (const [columns, title] of [
      [answer.originalPredicted, ctx.t("trChromOriginal")],
      [answer.translatedPredicted, ctx.t("trChromTranslated")],
    ])
      own.appendChild(fit((w) => chromatogram(columns, title, end, w), width));
    box.appendChild(columnsTable("trBothTable", ctx.t("trBothCaption"), answer.predicted));
  }
}

// What a command with the solute file says of the file: its own lines, and
// the reason of a failure that is no field's (a field marks its own, and
// one that waits for a field says so there).
function fileLines(result) {
  const lines = [...(result.file || [])];
  const error = result.error;
  if (error && !error.option && !error.waits && !lines.includes(error.reason))
    lines.push(error.reason);
  return lines;
}

// `given`: whether a new method is given at all.
function showTranslation(given) {
  const out = $("trOut");
  out.hidden = !answer;
  $("trNone").hidden = given;
  if (!answer) return;
  const { keys, titles, original, translated, heads } = answer.lines;
  const table = $("translateTable");
  table.caption.textContent = answer.caption;
  const head = table.tHead.rows[0].cells;
  [head[1].textContent, head[2].textContent] = heads;
  const body = table.tBodies[0];
  body.textContent = "";
  titles.forEach((title, i) => {
    const tr = body.insertRow();
    tr.appendChild(el("th", { scope: "row" }, title));
    tr.insertCell().textContent = original[i];
    tr.insertCell().textContent = translated[i];
  });
  $("trGainOut").textContent = answer.gain.trim();
  $("trTimesOut").textContent = answer.times.length
    ? `${ctx.t("trTimesOut")}: ${answer.times.map(([a, b]) => `${a} → ${b}`).join("; ")}`
    : "";
  const instrument = $("trInstrumentList");
  instrument.textContent = "";
  const row = (text, key) => {
    const i = keys.indexOf(key);
    if (i < 0 || translated[i] === "") return;
    const dd = el("dd");
    dd.append(...steps(translated[i]));
    instrument.append(el("dt", {}, ctx.t(text)), dd);
  };
  row("trNewOven", "oven");
  row("trNewControl", "control");
  row("trNewPressure", "pressureProgram");
  const notes = $("trNotes");
  notes.textContent = "";
  for (const line of answer.notes) notes.appendChild(el("li", {}, line));
}

// A program's text as nodes that a narrow page breaks between its steps,
// never inside a number: each step's numbers a span kept on one line (a
// unit after the last may wrap), the steps' separator ("," beside a decimal
// point, "; " beside a decimal comma) with a break opportunity after it.
function steps(text) {
  const between = ctx.separator() === "," ? "; " : ",";
  const parts = text.split(between);
  return parts.flatMap((part, i) => {
    // The numbers of a step on one line; a unit after them may wrap.
    const space = part.indexOf(" ");
    const nodes = [el("span", { class: "step" }, space < 0 ? part : part.slice(0, space))];
    if (space >= 0) nodes.push(document.createTextNode(part.slice(space)));
    if (i + 1 < parts.length)
      nodes.push(document.createTextNode(between), document.createElement("wbr"));
    return nodes;
  });
}

function update() {
  relabel();
  const target = targetOptions();
  for (const id of [...MARKED, "trTimes"]) mark(id, "");
  $("tr-why").textContent = "";
  const unread = unreadTime();
  if (unread !== undefined) {
    const why = ctx.t("trTimeNotANumber").replace("{text}", unread);
    mark("trTimes", why.replace("{sep}", ctx.separator()));
  }
  answer = null;
  let lines = [];
  let failed = false; // the file's failure, with the translation's
  if (target.length) {
    const options = [...originalOptions(), ...target];
    // With a solute file, the translation and both predictions at once;
    // where that fails, the translation alone says whether the file was
    // at fault.
    // The json is written only for its download (jsonOf).
    const table = ["--format", "table"];
    const withFile = solutes ? [...options, ["--solutes", solutes.name]] : options;
    let result = solutes ? ctx.command("translate", [...withFile, table], solutes) : null;
    if (!result || result.error) {
      const alone = ctx.command("translate", [...options, table]);
      if (result && !alone.error) {
        lines = fileLines(result);
        failed = true;
      }
      result = alone;
    } else if (solutes) {
      lines = fileLines(result);
    }
    const file = result.originalPredicted ? solutes : undefined;
    const jsonOptions = file ? withFile : options;
    jsonOf = () => ctx.command("translate", jsonOptions, file).json;
    if (result.error) {
      const { option, reason } = result.error;
      if (FIELD_OF[option]) mark(FIELD_OF[option], reason);
      else $("tr-why").textContent = [result.error.field, reason].filter(Boolean).join(": ");
    } else {
      answer = result;
    }
  }
  showTranslation(target.length > 0);
  let predicted = null;
  if (solutes && !failed) {
    // The original's prediction, which a translation has made already.
    if (answer && answer.originalPredicted) {
      predicted = { columns: answer.originalPredicted, notes: [], error: null };
    } else {
      predicted = ctx.command(
        "predict",
        [...originalOptions(), ["--solutes", solutes.name], ["--format", "table"]],
        solutes,
      );
      lines = fileLines(predicted);
    }
    if (predicted.error) predicted = null;
  }
  showSolutes(predicted, lines);
}

// The file picked, or none: `text` null.
function useSolutes(name, text, builtIn = false) {
  wholeTables.clear();
  solutes = text === null ? null : { name, text };
  $("trAlkanes").setAttribute("aria-pressed", String(builtIn));
  update();
}

function csv() {
  const { titles, original, translated, heads } = answer.lines;
  return csvText({
    head: ["", ...heads],
    rows: titles.map((title, i) => [title, original[i], translated[i]]),
    separator: ctx.separator(),
  });
}

function init(context) {
  ctx = context;
  $ = ctx.$;
  for (const [key, , label] of SETS)
    $("trSet").appendChild(el("option", { value: key, "data-t": label }, ctx.t(label)));
  const changed = () => ctx.changed();
  for (const id of ["trLen", "trDmr", "trFilm", "trOutletKPa", "trValue", "trTimes"])
    $(id).addEventListener("input", changed);
  for (const id of ["trOutlet", "trSet", "trOptimum", "trKeep"])
    $(id).addEventListener("change", changed);
  $("trGas").addEventListener("change", () => {
    gasCode = $("trGas").value;
    changed();
  });
  $("trJson").addEventListener("click", () =>
    saveFile("tessaron-translation.json", "application/json", jsonOf()),
  );
  $("trCsv").addEventListener("click", () =>
    saveFile("tessaron-translation.csv", "text/csv;charset=utf-8", csv()),
  );
  // The file is read here and handed to the engine by name; nothing is sent.
  $("trSolutes").addEventListener("change", () => {
    const file = $("trSolutes").files[0];
    if (!file) return useSolutes("", null);
    const reader = new FileReader();
    reader.onload = () => useSolutes(file.name, String(reader.result));
    reader.onerror = () => useSolutes(file.name, "");
    reader.readAsText(file);
  });
  // The set built in and the template: docs/examples' files, from the engine.
  $("trAlkanes").addEventListener("click", () => {
    $("trSolutes").value = "";
    useSolutes(ALKANES, ctx.soluteFile("n-alkanes"), true);
  });
  $("trTemplate").addEventListener("click", () =>
    saveFile("solutes-template.csv", "text/csv;charset=utf-8", ctx.soluteFile("template")),
  );
}

// The link's texts into the fields. Returns what it could not take
// (ctx.linkSays): a gas, an optimum or a kept quantity it does not know, and
// the set points besides the first the link gives.
function read(tools) {
  const says = [];
  const notKnown = (key, shown) =>
    says.push(ctx.linkSays.value(LINK_LABELS[key], tools[key], shown));
  for (const [id, key] of NUMBERS) $(id).value = ctx.withSeparator(tools[key] || "");
  gasCode = tools.tg || "";
  if (gasCode && !ctx.gases().some((gas) => String(gas.code) === gasCode)) {
    notKnown("tg", () => ctx.t("trAsOriginal"));
    gasCode = "";
  }
  const outlet = tools.to || "";
  $("trOutlet").value = !outlet || OUTLETS[outlet] ? outlet : "given";
  $("trOutletKPa").value = OUTLETS[outlet] ? "" : ctx.withSeparator(outlet);
  const given = SETS.filter(([key]) => tools[key] !== undefined);
  const set = given[0] || SETS[0];
  if (given.length > 1) {
    const dropped = given.slice(1).map(([, , label]) => [label]);
    says.push(ctx.linkSays.one(["trSet"], [set[2]], dropped));
  }
  $("trSet").value = set[0];
  $("trValue").value = set[0] === "topt" ? "" : ctx.withSeparator(tools[set[0]] || "");
  $("trOptimum").value = tools.topt === "speed" ? "speed" : "efficiency";
  if (tools.topt !== undefined && $("trOptimum").value !== tools.topt)
    notKnown("topt", ctx.shownOption("trOptimum"));
  $("trKeep").value = ["pressure", "flow", "velocity"].includes(tools.tk) ? tools.tk : "";
  if (tools.tk && $("trKeep").value !== tools.tk) notKnown("tk", ctx.shownOption("trKeep"));
  $("trTimes").value = (tools.rt || "").split(";").map(ctx.withSeparator).join("; ");
  return says;
}

function write(tools) {
  for (const [id, key] of NUMBERS) tools[key] = optionText($(id).value);
  tools.tg = gasCode;
  const outlet = $("trOutlet").value;
  tools.to = outlet === "given" ? optionText($("trOutletKPa").value) : outlet;
  const set = $("trSet").value;
  tools[set] = set === "topt" ? $("trOptimum").value : optionText($("trValue").value);
  tools.tk = $("trKeep").value;
  tools.rt = times().join(";");
}

// The rows of the translation's table that hold a program's steps.
const STEPPED = ["oven", "pressureProgram"];

// A copy of a node of the panel for the print sheet, without the ids.
function copy(node) {
  const clone = node.cloneNode(true);
  for (const tagged of [clone, ...clone.querySelectorAll("[id]")]) tagged.removeAttribute("id");
  return clone;
}

// The print sheet, as the panel shows it: the translation's table (a
// program's steps each on one line, the line broken between them), its speed
// gain and retention times, the strings to type into the instrument; then
// the predicted retention times of a solute file and their chromatograms.
function sheet() {
  const nodes = [];
  if (answer) {
    const table = copy($("translateTable"));
    [...table.tBodies[0].rows].forEach((tr, i) => {
      if (!STEPPED.includes(answer.lines.keys[i])) return;
      for (const td of [...tr.cells].slice(1)) td.replaceChildren(...steps(td.textContent));
    });
    nodes.push(table, copy($("trGainOut")), copy($("trTimesOut")));
    if ($("trInstrumentList").childElementCount)
      nodes.push(el("h3", {}, ctx.t("trInstrument")), copy($("trInstrumentList")));
  }
  // The chromatograms of both methods, or else the original's alone (which
  // the program tool shows where it is there).
  const chart =
    [$("trChromOwn"), document.getElementById("programChromatogram")]
      .filter(Boolean)
      .map((box) => [...box.querySelectorAll("svg")])
      .find((svgs) => svgs.length) || [];
  // The file's warnings, where no translation shows them, and the tables,
  // without the boxes that scroll them on the screen.
  const predictions = [...$("trPredict").querySelectorAll("ul, table")];
  if (chart.length || predictions.length)
    nodes.push(el("h3", {}, ctx.t("trPredictSheet")), ...chart.map(copy), ...predictions.map(copy));
  return nodes.length ? [el("h2", {}, ctx.t("trTitle")), ...nodes] : [];
}

module.exports = { NAME, TEXTS, LINK_LABELS, init, update, read, write, sheet };
