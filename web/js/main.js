// The page's wiring: the window's fields on the engine's bindings
// (webapi.cpp). Everything computed comes from there, the field numbers and
// unit names too; this file only moves texts between the engine and the
// document, and keeps the link (link.js), the language (texts.js) and the
// oven program's view (plot.js, csv.js, sheet.js).
"use strict";

/* global TessaronEngine, TESSARON_WASM */

const { TEXTS, GERMAN_GAS_NAMES } = require("./texts.js");
const link = require("./link.js");
const { csvText, saveFile } = require("./csv.js");
const { plot, fit, widthIn } = require("./plot.js");
const { fillSheet } = require("./sheet.js");
// The method tools, each a panel of its own (see "The method tools" below).
const TOOLS = [require("./program.js"), require("./efficiency.js"), require("./translation.js")];

const $ = (id) => document.getElementById(id);
for (const tool of TOOLS) {
  for (const language of Object.keys(TEXTS)) Object.assign(TEXTS[language], tool.TEXTS[language]);
}
let engine = null; // the engine's module: controls, pressureUnits, parse, linkNumber, tableRows, Calculator
let calc = null; // the engine's calculator (engine.Calculator)
const FIELD = {}; // the field number of each control, by object name (engine.controls())
let EDITS = []; // the edits' object names, in tab order
let TYPED = []; // those of them the user types into
let UNITS = []; // the unit buttons' names (engine.pressureUnits())
let GAS_CODES = []; // the gas list's codes, as texts
let lang = "en";
// Whether the language was chosen (in its switch or by a link) rather than
// taken from the browser: only a chosen one goes into the link.
let languageChosen = false;
let separator = ".";
let restoring = false;
// Whether the page has started: the results it opens with are not spoken.
let started = false;
// What the last link opened could not give whole: its note's sentences,
// each made when shown (linkSays).
let linkNote = [];

// ---- Language and separator ---------------------------------------------

function browserLanguage() {
  const langs =
    navigator.languages && navigator.languages.length
      ? navigator.languages
      : [navigator.language || "en"];
  return String(langs[0]).toLowerCase().startsWith("de") ? "de" : "en";
}

function browserSeparator() {
  try {
    const part = new Intl.NumberFormat(navigator.language || undefined)
      .formatToParts(1.5)
      .find((p) => p.type === "decimal");
    if (part && part.value.length === 1) return part.value;
  } catch {
    // No Intl: the point.
  }
  return ".";
}

function wantedSeparator() {
  const choice = $("sep").value;
  return choice === "auto" ? browserSeparator() : choice;
}

function t(key) {
  return TEXTS[lang][key];
}

function translate() {
  document.documentElement.lang = lang;
  for (const el of document.querySelectorAll("[data-t]")) el.textContent = t(el.dataset.t);
  $("sep").options[0].textContent = `${t("sepAuto")} (1${browserSeparator()}5)`;
}

function applyLanguage() {
  translate();
  fillGases();
  refresh();
}

// ---- The calculator's fields --------------------------------------------

// The quantities the user sets, with the name of each.
const QUANTITIES = { edPres: "keepPres", edFlow: "keepFlow", edVel: "keepVel" };
// The texts of calc.inletNote(), by its number.
const INLET_NOTES = ["", "noteBackward", "noteBelowAmbient"];

// Writes a text only when it changes: a live region speaks every write.
function setText(el, text) {
  if (el.textContent !== text) el.textContent = text;
}

function pressureLabel() {
  return `${t("edPres")}, ${UNITS[calc.unit()] || ""}`;
}

function fillGases() {
  const list = $("cbGas");
  list.textContent = "";
  calc.gases().forEach((gas, i) => {
    const option = document.createElement("option");
    option.value = String(i);
    option.dataset.code = String(gas.code);
    const english = gas.option.replace(/^./, (c) => c.toUpperCase());
    option.textContent = (lang === "de" && GERMAN_GAS_NAMES[gas.code]) || english || gas.name;
    list.appendChild(option);
  });
  list.selectedIndex = calc.gasIndex();
}

// Marks a field whose text is not used with aria-invalid and the reason as
// its description, or clears the mark.
function mark(el, why, reason) {
  el.setAttribute("aria-describedby", why.id);
  if (reason) {
    el.setAttribute("aria-invalid", "true");
    why.textContent = reason.replace("{sep}", separator);
  } else {
    el.removeAttribute("aria-invalid");
    why.textContent = "";
  }
}

// The mark of a length or diameter beyond the columns there are
// (calc.mark; webapi.cpp).
const NO_SUCH_COLUMN = 5;

// Writes every field as the engine has it; the edit being typed in already
// holds its text, so it is left alone.
function refresh() {
  for (const id of EDITS) {
    const el = $(id);
    const text = calc.text(FIELD[id]);
    if (el.value !== text) el.value = text;
    if (!TYPED.includes(id)) continue;
    const reason = calc.mark(FIELD[id]);
    let why = reason ? t("why")[reason] || t("why")[1] : "";
    if (reason === NO_SUCH_COLUMN) {
      const range = calc.columnRange(FIELD[id]);
      why = why
        .replace("{low}", range.low)
        .replace("{high}", range.high)
        .replace(/\{unit\}/g, id === "edLen" ? "m" : "mm");
    }
    mark(el, $(id + "-why"), why);
  }
  const outlet = calc.outletMark(),
    ambient = calc.ambientMark();
  mark($("outletKPa"), $("outletKPa-why"), outlet ? t("whyOutlet")[outlet] : "");
  mark($("ambientKPa"), $("ambientKPa-why"), ambient ? t("whyAmbient")[ambient] : "");
  $("cbGas").selectedIndex = calc.gasIndex();
  const unit = calc.unit();
  for (let i = 0; i < UNITS.length; i++) $("rgUnit-" + UNITS[i]).checked = i === unit;
  $("presUnit").textContent = UNITS[unit] || "";
  $("colPres").textContent = t("colPres") + (UNITS[unit] || "");
  // The outlet field shows the outlet in use while it is not typed in.
  if (outletKind() !== "given") $("outletKPa").value = calc.outletText();
  const eta = calc.viscosity();
  $("viscosity-now").textContent = eta ? t("viscNow").replace("{eta}", eta) : "";
  const note = INLET_NOTES[calc.inletNote()];
  setText($("inlet-note"), note ? t(note) : "");
  setText($("far-note"), calc.farOff(lang).join(" "));
  // A temperature outside the viscosity model's range.
  const range = calc.viscosityRange();
  const outside = t(
    $("viscosity").value === "reference" ? "viscOutReference" : "viscOutCompatible",
  );
  setText(
    $("visc-note"),
    range ? outside.replace("{low}", range.low).replace("{high}", range.high) : "",
  );
  if (started) speak();
  showSetPoint();
  showLinkNote();
  if ($("more").open) updateOven();
  if (!restoring) updateTools();
  if (!restoring) writeLink();
}

// The hold-up time and the two quantities that follow the one set, for the
// live region; written a moment after the last change, so that a number
// being typed is not read out at every digit.
let speaking = 0;
function speak() {
  const basis = calc.basis();
  const ids = [...Object.keys(QUANTITIES).filter((id) => FIELD[id] !== basis), "edTime"];
  const label = (id) => (id === "edPres" ? pressureLabel() : t(id));
  const text = ids.map((id) => `${label(id)}: ${$(id).value || t("unknown")}.`).join(" ");
  clearTimeout(speaking);
  speaking = setTimeout(() => setText($("spoken"), text), 500);
}

// ---- The link: the method in the fragment --------------------------------

function outletKind() {
  return document.querySelector('input[name="outlet"]:checked').value;
}

// The method as the link keeps it (link.js): the column, the gas, the unit,
// the one of pressure, flow and velocity that the others rest on and the
// split field typed last, each as the engine's text of its value; then the
// page's own fields, as the engine reads them.
function method() {
  const fields = {};
  for (const id of ["edLen", "edDmr", "edTemp"]) fields[id] = calc.linkText(FIELD[id]);
  for (const field of [calc.basis(), calc.splitBasis()]) {
    const id = EDITS.find((name) => FIELD[name] === field);
    if (link.KEY[id]) fields[id] = calc.linkText(field);
  }
  const gas = calc.gases()[calc.gasIndex()];
  const linkNumber = (id) => engine.linkNumber($(id).value, separator);
  const kind = outletKind();
  return {
    fields,
    gas: gas ? String(gas.code) : undefined,
    unit: UNITS[calc.unit()] || UNITS[0],
    outlet: kind === "given" ? linkNumber("outletKPa") : kind,
    ambient: linkNumber("ambientKPa"),
    viscosity: $("viscosity").value,
    oven: ["ovFrom", "ovTo", "ovStep"].map(linkNumber),
    keep: $("ovKeep").value,
    language: languageChosen ? lang : undefined,
    separator: $("sep").value === "auto" ? undefined : $("sep").value,
    tools: toolsLink(),
  };
}

function writeLink() {
  const hash = link.encode(method());
  if (location.hash !== hash) history.replaceState(null, "", hash);
}

// A new calculator at the conditions of the page's fields, then the method's
// inputs typed in the window's order: column, gas, the pressure's unit, the
// set quantity, the split, the unit shown.
function build(m) {
  restoring = true;
  const next = new engine.Calculator(
    outletKind(),
    $("outletKPa").value,
    $("ambientKPa").value,
    separator,
    $("viscosity").value === "reference",
  );
  if (calc) calc.delete();
  calc = next;
  fillGases();
  const type = (id) => {
    if (m.fields[id] !== undefined)
      calc.type(FIELD[id], link.withSeparator(m.fields[id], separator));
  };
  ["edLen", "edDmr", "edTemp"].forEach(type);
  if (m.gas !== undefined) {
    const option = [...$("cbGas").options].find((opt) => opt.dataset.code === m.gas);
    if (option) calc.pickGas(option.index);
  }
  const unit = m.unit === undefined ? -1 : UNITS.indexOf(m.unit);
  // A pressure typed in another unit than the one shown names it.
  const pressure =
    m.fields.edPres === undefined ? undefined : link.splitPressure(m.fields.edPres, UNITS);
  if (pressure && pressure.unit) {
    calc.clickUnit(UNITS.indexOf(pressure.unit));
    calc.type(FIELD.edPres, link.withSeparator(pressure.text, separator));
  } else {
    if (unit >= 0) calc.clickUnit(unit);
    type("edPres");
  }
  ["edFlow", "edVel", "edSplt", "edRate"].forEach(type);
  if (unit >= 0) calc.clickUnit(unit);
  toCalculator();
  refresh();
  restoring = false;
  writeLink();
}

// What the tools give the calculator (the film, a hold-up time set point):
// one column for the calculator and the tools.
function toCalculator() {
  for (const tool of TOOLS) if (tool.calculator) tool.calculator(calc);
}

// The set point the tools hold, and the select that chooses it.
const SET_POINT_TEXTS = {
  edPres: "setPres",
  edFlow: "setFlow",
  edVel: "setVel",
  edTime: "setTime",
};
function showSetPoint() {
  const id = EDITS.find((name) => FIELD[name] === calc.basis());
  if (!SET_POINT_TEXTS[id]) return;
  $("setPoint").value = id;
  const unit = { edPres: UNITS[calc.unit()] || "", edFlow: "ml/min", edVel: "cm/s", edTime: "min" };
  const text = calc.text(FIELD[id]);
  const quantity = t(SET_POINT_TEXTS[id]);
  const sentence = !text ? "setPointNone" : id === "edTime" ? "setPointTime" : "setPointNow";
  setText(
    $("setPoint-now"),
    t(sentence).replace("{quantity}", quantity).replace("{value}", `${text} ${unit[id]}`),
  );
}

// The user chose the set point: one of the calculator's fields at its value,
// or its hold-up time, which the program tool's field then holds.
function chooseSetPoint() {
  const id = $("setPoint").value;
  const program = TOOLS.find((tool) => tool.holdUpFrom);
  if (id === "edTime") {
    const text = calc.text(FIELD.edTime);
    if (text && program) program.holdUpFrom(text);
  } else {
    calc.restOn(FIELD[id]);
    if (program) program.setPointTaken();
  }
  toCalculator();
  refresh();
}

// Every field as the method says. Link texts only ever become field values
// and text content, never markup. Returns what the tools could not take
// (linkSays).
function open(m) {
  separator = wantedSeparator();
  const kind = link.outletKind(m.outlet);
  $("outlet-" + kind).checked = true;
  // Another outlet than a given one: the outlet in use, once the calculator
  // knows it (refresh).
  $("outletKPa").value = kind === "given" ? link.withSeparator(m.outlet, separator) : "";
  $("outletKPa").disabled = kind !== "given";
  $("ambientKPa").value = link.withSeparator(m.ambient, separator);
  $("viscosity").value = m.viscosity;
  ["ovFrom", "ovTo", "ovStep"].forEach((id, i) => {
    $(id).value = link.withSeparator(m.oven[i], separator);
  });
  $("ovKeep").value = m.keep;
  const notes = [];
  for (const tool of TOOLS) notes.push(...(tool.read(m.tools || {}) || []));
  build(m);
  updateTools();
  return notes;
}

// ---- What a link could not give whole ------------------------------------

// A text with each {name} replaced from `values`, in one pass, so that a
// link's text that holds "{...}" or "$&" stays as it is.
function fill(template, values) {
  return template.replace(/\{(\w+)\}/g, (whole, name) =>
    Object.hasOwn(values, name) ? String(values[name]) : whole,
  );
}

const quote = (text) => fill(t("linkQuote"), { text });
// A field's name as the page labels it, from text keys (or functions that
// make a name, "Ramp 7"), outermost first: "Oven program in time, Kept".
const labelOf = (label) =>
  label.map((part) => (typeof part === "function" ? part() : t(part))).join(", ");

// The sentences of a link's note; each is a function that makes its text
// in the page's language when the note is shown. Labels are lists of text
// keys (labelOf); `shown` is a function giving what the field shows.
const linkSays = {
  // A value the page does not understand, and what the field shows instead.
  value: (label, given, shown) => () =>
    fill(t("linkValue"), { label: labelOf(label), given: quote(given), shown: quote(shown()) }),
  // Rows past the page's `max`, by their names (a function giving them).
  rows: (label, names, max) => () =>
    fill(t("linkRows"), { label: labelOf(label), rows: names().join(", "), max }),
  // A key given more than once: its first value is taken.
  twice: (label, values) => () =>
    fill(t("linkTwice"), {
      label: labelOf(label),
      taken: quote(values[0]),
      dropped: values.slice(1).map(quote).join(", "),
    }),
  // Of fields that are set one at a time, the one taken (a label) and the
  // ones dropped (labels).
  one: (label, taken, dropped) => () =>
    fill(t("linkOne"), {
      label: labelOf(label),
      taken: quote(labelOf(taken)),
      dropped: dropped.map((name) => quote(labelOf(name))).join(", "),
    }),
};

// What a select shows now, as a function that names it in the language the
// note is shown in.
function shownOption(id) {
  const index = $(id).selectedIndex;
  return () => (index >= 0 && $(id).options[index] ? $(id).options[index].textContent : "");
}

// The fields of every link key, for a key given twice: the page's own
// (link.js) and the tools'.
const LINK_LABELS = { ...link.LABELS };
for (const tool of TOOLS) Object.assign(LINK_LABELS, tool.LINK_LABELS);
// The most unknown keys a note names.
const UNKNOWN_SHOWN = 10;

// What the page took in place of a link's value it does not understand
// (link.decode's unread), once the link is open.
function unreadNotes(read) {
  const ovenShown = ["ovFrom", "ovTo", "ovStep"].map((id) => $(id).value);
  const unitShown = UNITS[calc.unit()] || "";
  const shown = {
    vm: shownOption("viscosity"),
    ov: () => `${ovenShown[0]} … ${ovenShown[1]} °C, ${ovenShown[2]} °C`,
    k: shownOption("ovKeep"),
    g: shownOption("cbGas"),
    u: () => unitShown,
    la: shownOption("lang"),
    sp: shownOption("sep"),
  };
  return read.unread.map((key) => linkSays.value(LINK_LABELS[key], read.given[key], shown[key]));
}

// Of the quantities set one at a time, the ones the link gives besides the
// one the calculator rests on.
function setPointNotes(m) {
  const notes = [];
  const one = (label, ids, basis) => {
    const given = ids.filter((id) => m.fields[id] !== undefined);
    const taken = given.find((id) => FIELD[id] === basis);
    if (given.length > 1 && taken) {
      const dropped = given.filter((id) => id !== taken).map((id) => [id]);
      notes.push(linkSays.one([label], [taken], dropped));
    }
  };
  one("gasFlow", ["edPres", "edFlow", "edVel"], calc.basis());
  one("split", ["edSplt", "edRate"], calc.splitBasis());
  return notes;
}

// Opens the link in the address, with its language and separator, and says
// what it could not take whole.
function openLink(hash) {
  const read = link.decode(hash, {
    units: UNITS,
    gasCodes: GAS_CODES,
    languages: Object.keys(TEXTS),
  });
  const m = read.method;
  if (m.language !== undefined) {
    languageChosen = true;
    if (m.language !== lang) {
      lang = m.language;
      $("lang").value = lang;
      translate();
    }
  }
  if (m.separator !== undefined) $("sep").value = m.separator;
  linkNote = [];
  const toolNotes = open(m);
  if (read.tooLong) {
    linkNote = [() => fill(t("linkTooLong"), { max: link.MAX_FRAGMENT })];
  } else {
    linkNote = [
      ...unreadNotes(read),
      ...setPointNotes(m),
      ...Object.entries(read.twice).map(([key, values]) =>
        linkSays.twice(LINK_LABELS[key], values),
      ),
      ...toolNotes,
    ];
    if (read.unknown.length) {
      const keys = read.unknown.slice(0, UNKNOWN_SHOWN).map((key) => quote(key));
      if (read.unknown.length > UNKNOWN_SHOWN) keys.push("…");
      linkNote.push(() => fill(t("linkOther"), { keys: keys.join(", ") }));
    }
    if (linkNote.length) linkNote.unshift(() => t("linkIntro"));
  }
  showLinkNote();
}

// The note at the top of the page, in its live region, with the button that
// dismisses it.
function showLinkNote() {
  setText($("link-why"), linkNote.map((say) => say()).join(" "));
  $("link-dismiss").hidden = linkNote.length === 0;
}

function dismissLinkNote() {
  linkNote = [];
  showLinkNote();
  $("edLen").focus();
}

// ---- The method tools ------------------------------------------------------

// Each tool is a module of js/ with
//   TEXTS          {en: {...}, de: {...}}: its texts, merged into texts.js's
//   init(ctx)      wires its fields, once the engine is there (ctx below)
//   update()       computes anew from the calculator and its own fields
//   read(tools)    puts the link's texts of its keys into its fields
//                  ({fi: "0.25"}; link.EXTRA_KEYS); missing keys clear them
//   write(tools)   adds its fields' link texts to `tools`
//   options(opts, {program})
//                  optional: adds what it gives the method to the option list
//                  `opts` (the film, a set point, the oven program); a
//                  value it cannot give is ctx.waitFor(the field's label)
//   sheet()        optional: nodes for the print sheet
// The tools compute only through ctx.command (the engine's command(),
// workbench.cpp): tessaron-calc's commands on option texts.

// The method of the calculator and the tools as tessaron-calc's options:
// [[option, text], ...], every number as the engine's link text (point
// notation). With `program`, the tools' oven program instead of the
// calculator's temperature, where one gives a program.
// The options of each command (engine.optionsOf), by its name.
const TAKEN = {};

// A value the method needs that the page does not have, in place of an
// option's text: `label` names the field it waits for. ctx.command runs no
// command that takes such an option and says what it waits for instead, so
// that no tool computes on tessaron-calc's defaults for a field left empty.
const waitFor = (label) => ({ waits: label });
const isWaiting = (text) => typeof text === "object" && text !== null;

// What a tool says while it waits for fields: their labels.
function waitingFor(labels) {
  const quoted = [...new Set(labels)].map((label) => t("waitsField").replace("{label}", label));
  return t("waitsFor").replace("{fields}", quoted.join(", "));
}

function methodOptions({ program = false } = {}) {
  const opts = [];
  const add = (option, text) => {
    if (text !== undefined && text !== "") opts.push([option, text]);
  };
  // A calculator field's value; an empty field, or one the calculator marks
  // as not used, is waited for.
  const field = (option, id) => {
    const text = calc.linkText(FIELD[id]);
    opts.push([option, text === "" || calc.mark(FIELD[id]) ? waitFor(t(id)) : text]);
  };
  // A condition's field, as the calculator reads it.
  const condition = (option, id, marked) => {
    const text = ctx.linkNumber($(id).value);
    opts.push([option, text === "" || marked ? waitFor(t(id)) : text]);
  };
  field("--length", "edLen");
  field("--diameter", "edDmr");
  const gas = calc.gases()[calc.gasIndex()];
  if (gas) add("--gas", gas.option);
  const kind = outletKind();
  if (kind === "given") condition("--outlet", "outletKPa", calc.outletMark());
  else add("--outlet", { atm: "atmosphere", vac: "vacuum" }[kind]);
  condition("--ambient", "ambientKPa", calc.ambientMark());
  add("--viscosity", $("viscosity").value);
  add("--unit", UNITS[calc.unit()]);
  const set = { edPres: "--pressure", edFlow: "--flow", edVel: "--velocity" };
  const basis = EDITS.find((id) => FIELD[id] === calc.basis());
  if (set[basis]) field(set[basis], basis);
  // An empty split field is no split injector; one not used is waited for.
  const split = { edSplt: "--split-flow", edRate: "--split-ratio" };
  const splitBasis = EDITS.find((id) => FIELD[id] === calc.splitBasis());
  if (split[splitBasis] && (calc.linkText(calc.splitBasis()) || calc.mark(calc.splitBasis())))
    field(split[splitBasis], splitBasis);
  for (const tool of TOOLS) if (tool.options) tool.options(opts, { program });
  // Without a program of the tools', the calculator's temperature.
  if (!opts.some(([option]) => option === "--oven")) field("--temperature", "edTemp");
  return opts;
}

// The text key of the label of each option's field, for a tool that shows
// a reason about a field of another tool's: a reason names the field, never
// the option.
const FIELD_LABEL = {
  ...TOOLS[0].CALC_FIELDS,
  "--viscosity": "viscosity",
  "--film": "prFilm",
  "--hold-up-time": "prHoldUp",
  "--every": "prEvery",
  "--oven": "prProgram",
  "--pressure-program": "prPressureSheet",
  "--solve": "prSolve",
};

const ctx = {
  $,
  t: (key) => t(key),
  lang: () => lang,
  separator: () => separator,
  // A number text of the page as the engine reads it (NaN for none), and
  // the link text of one (point notation; "" for none).
  number: (text) => number(text),
  linkNumber: (text) => engine.linkNumber(text, separator),
  // A link text in the page's notation.
  withSeparator: (text) => link.withSeparator(text, separator),
  // The round values of a plot's axis between low and high, at most
  // `most`: [{value, text}], the texts in the page's notation.
  ticks: (low, high, most) => ticks(low, high, most),
  methodOptions,
  // An option's text that waits for the field of `label` (methodOptions),
  // and the sentence that says what a tool waits for.
  waitFor,
  waitingFor,
  // tessaron-calc's command `name` on `options`, with a solute file the user
  // picked ({name, text}); cells in the page's notation.
  // The method's options that the command does not take (--every for
  // translate) are left out. A command that takes an option waiting for a
  // field is not run: its error is what it waits for,
  // {option: "", reason, waits: [label, ...]}.
  command: (name, options, solutes = { name: "", text: "" }) => {
    if (!TAKEN[name]) TAKEN[name] = new Set(engine.optionsOf(name));
    const taken = options.filter(([option]) => TAKEN[name].has(option));
    const waits = taken.filter(([, text]) => isWaiting(text)).map(([, text]) => text.waits);
    if (waits.length) {
      const reason = waitingFor(waits);
      return { error: { option: "", reason, waits }, notes: [] };
    }
    const result = engine.command(name, taken, solutes.name, solutes.text, separator, lang);
    // The field of the option at fault, by its label on the page.
    if (result.error)
      result.error.field = FIELD_LABEL[result.error.option]
        ? t(FIELD_LABEL[result.error.option])
        : "";
    return result;
  },
  // A solute file built into the page: "template" or "n-alkanes".
  soluteFile: (name) => engine.soluteFile(name),
  // The gases of the list: [{code, name, option}].
  gases: () => calc.gases(),
  // Types a link text into one of the calculator's fields (by object name,
  // "edLen"), as the user would, and shows what follows.
  typeInto: (name, text) => {
    calc.type(FIELD[name], link.withSeparator(text, separator));
    refresh();
  },
  // The tool of a module's name, for a tool that shows another's results.
  tool: (name) => TOOLS.find((tool) => tool.NAME === name),
  // What a tool says about a link's value it could not take (linkSays),
  // and what a select of its shows.
  linkSays,
  shownOption: (id) => shownOption(id),
  // A tool's field that nothing else computes from changed: the link follows.
  linkChanged: () => writeLink(),
  // A tool's fields changed: the calculator takes what is its (the film,
  // the hold-up time set point), every tool computes anew and the link
  // follows.
  changed: () => {
    toCalculator();
    refresh();
  },
};

function updateTools() {
  for (const tool of TOOLS) tool.update();
}

function toolsLink() {
  const tools = {};
  for (const tool of TOOLS) tool.write(tools);
  return tools;
}

// ---- Oven program --------------------------------------------------------

let ovenRows = [];

// A number text of the page, read as the engine reads it; NaN for none.
function number(text) {
  return engine.parse(text, separator);
}

// The round values of a plot's axis, as the engine gives them.
function ticks(low, high, most = 7) {
  return engine.ticks(low, high, separator, most);
}

const OVEN_FIELDS = ["ovFrom", "ovTo", "ovStep"];

function updateOven() {
  const kept = { p: FIELD.edPres, f: FIELD.edFlow, v: FIELD.edVel }[$("ovKeep").value];
  // The rows the page shows of a long program, as the engine limits them;
  // the CSV has the same.
  const table = calc.oven(...OVEN_FIELDS.map((id) => $(id).value), kept, engine.tableRows());
  ovenRows = table.rows;
  // Each field the method model refuses is marked, with its reason.
  const reasons = [];
  OVEN_FIELDS.forEach((id, i) => {
    const found = table.marks.find((m) => m.field === i);
    const el = $(id);
    el.setAttribute("aria-describedby", "oven-why");
    if (found) {
      el.setAttribute("aria-invalid", "true");
      const why = t("ovenWhy")[found.reason] || t("ovenWhy").other;
      reasons.push(`${t(id)}: ${why.replace("{sep}", separator)}.`);
    } else {
      el.removeAttribute("aria-invalid");
    }
  });
  if (!reasons.length && !ovenRows.length) reasons.push(t("noOvenTable"));
  if (table.total > ovenRows.length && ovenRows.length) {
    reasons.push(
      t("ovenShown").replace("{shown}", ovenRows.length).replace("{total}", table.total),
    );
  }
  $("oven-why").textContent = reasons.join(" ");
  const body = $("ovenTable").tBodies[0];
  body.textContent = "";
  for (const row of ovenRows) {
    const tr = body.insertRow();
    for (const cell of row) tr.insertCell().textContent = cell;
  }
  $("plot").replaceChildren(fit(ovenPlot, widthIn($("plot"))));
}

function ovenHead() {
  return [
    t("colTemp"),
    t("colPres") + (UNITS[calc.unit()] || ""),
    t("colFlow"),
    t("colVel"),
    t("colTime"),
  ];
}

function ovenPlot(width) {
  return plot(ovenRows, {
    labels: { title: t("plotTitle"), x: t("colTemp") },
    series: [
      { col: 1, cls: "p", name: t("plotPres"), unit: UNITS[calc.unit()] || "" },
      { col: 2, cls: "f", name: t("plotFlow"), unit: "ml/min" },
      { col: 3, cls: "v", name: t("plotVel"), unit: "cm/s" },
    ],
    number,
    ticks,
    width,
  });
}

// The conditions the oven program's table rests on, as [label, value]: the
// outlet, the ambient pressure, the viscosity model, the flows' reference
// conditions, the quantity set and the one the program keeps.
function conditionRows() {
  const kind = outletKind();
  const reference = calc.flowReference();
  const set = Object.keys(QUANTITIES).find((id) => FIELD[id] === calc.basis());
  return [
    [
      t("outletSheet"),
      kind === "given"
        ? `${$("outletKPa").value} kPa`
        : t(kind === "atm" ? "atmosphere" : "vacuum"),
    ],
    [t("ambientSheet"), $("ambientKPa").value],
    [t("viscosity"), $("viscosity").selectedOptions[0].textContent],
    [t("flowsAt"), `${reference.kelvin} K, ${reference.kPa} kPa`],
    [t("setSheet"), set ? t(QUANTITIES[set]) : ""],
    [t("keptSheet"), $("ovKeep").selectedOptions[0].textContent],
  ];
}

function gasName() {
  const option = $("cbGas").selectedOptions[0];
  return option ? option.textContent : "";
}

function download() {
  updateOven();
  const meta = [
    [t("edLen"), $("edLen").value],
    [t("edDmr"), $("edDmr").value],
    [t("cbGas"), gasName()],
    ...conditionRows(),
  ];
  const text = csvText({ meta, head: ovenHead(), rows: ovenRows, separator });
  saveFile("tessaron-oven.csv", "text/csv;charset=utf-8", text);
}

// ---- The method sheet for printing ---------------------------------------

function printSheet() {
  updateOven();
  const rows = [];
  for (const id of ["edLen", "edDmr", "edTemp"]) rows.push([t(id), $(id).value]);
  rows.push([t("cbGas"), gasName()]);
  // Beside the tools' oven program, which starts at a temperature of its
  // own, the labels say that these values are the calculator's at its
  // temperature.
  const programmed = methodOptions({ program: true }).some(([option]) => option === "--oven");
  const at = (label) =>
    programmed
      ? t("sheetAtCalc").replace("{label}", label).replace("{temp}", $("edTemp").value)
      : label;
  rows.push([at(pressureLabel()), $("edPres").value]);
  for (const id of ["edFlow", "edVel", "edSplt", "edRate", "edTime"])
    rows.push([at(t(id)), $(id).value]);
  const [outlet, ambient, viscosity, ...rest] = conditionRows();
  const eta = $("viscosity-now").textContent;
  rows.push(outlet, ambient, [viscosity[0], viscosity[1] + (eta ? "; " + eta : "")], ...rest);
  rows.push([t("oven"), `${$("ovFrom").value} … ${$("ovTo").value} °C, ${$("ovStep").value} °C`]);
  const when = new Date().toLocaleString(lang === "de" ? "de-DE" : "en-GB", {
    dateStyle: "long",
    timeStyle: "short",
  });
  fillSheet({
    date: t("sheetDate").replace("{date}", when),
    rows,
    svg: ovenPlot(),
    head: ovenHead(),
    table: ovenRows,
    link: location.href,
  });
  $("sheetTools").textContent = "";
  // What each method tool adds to the sheet, in a part of its own.
  for (const tool of TOOLS) {
    if (!tool.sheet) continue;
    const part = document.createElement("div");
    part.dataset.tool = tool.NAME;
    part.append(...tool.sheet());
    $("sheetTools").append(part);
  }
}

// ---- Events --------------------------------------------------------------

// Text pasted into any of the page's text fields loses the blanks around
// it (a tab, a line end, a no-break space), as the window's paste does; what
// is typed is never touched.
function trimPastes() {
  document.addEventListener("paste", (event) => {
    const el = event.target;
    if (!(el instanceof HTMLInputElement) || el.type !== "text" || el.readOnly || el.disabled)
      return;
    const text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    const trimmed = engine.trimPasted(text);
    if (trimmed === text) return;
    event.preventDefault();
    el.setRangeText(trimmed, el.selectionStart, el.selectionEnd, "end");
    el.dispatchEvent(new Event("input", { bubbles: true }));
  });
}

function wire() {
  trimPastes();
  for (const id of TYPED) {
    $(id).addEventListener("input", () => {
      calc.type(FIELD[id], $(id).value);
      if (SET_POINT_TEXTS[id])
        for (const tool of TOOLS) if (tool.setPointTaken) tool.setPointTaken();
      refresh();
    });
  }
  $("setPoint").addEventListener("change", chooseSetPoint);
  $("cbGas").addEventListener("change", () => {
    calc.pickGas($("cbGas").selectedIndex);
    refresh();
  });
  for (let i = 0; i < UNITS.length; i++) {
    $("rgUnit-" + UNITS[i]).addEventListener("change", () => {
      calc.clickUnit(i);
      refresh();
    });
  }
  // New conditions: a new calculator with the same inputs; the field typed
  // in keeps its text.
  const again = () => {
    $("outletKPa").disabled = outletKind() !== "given";
    build(method());
  };
  for (const el of document.querySelectorAll('input[name="outlet"]'))
    el.addEventListener("change", again);
  $("outletKPa").addEventListener("input", again);
  $("ambientKPa").addEventListener("input", again);
  $("viscosity").addEventListener("change", again);
  const ovenChanged = () => {
    updateOven();
    writeLink();
  };
  for (const id of ["ovFrom", "ovTo", "ovStep"]) $(id).addEventListener("input", ovenChanged);
  $("ovKeep").addEventListener("change", ovenChanged);
  // Every number written again in the new notation.
  $("sep").addEventListener("change", () => open(method()));
  $("lang").addEventListener("change", () => {
    lang = $("lang").value;
    languageChosen = true;
    applyLanguage();
  });
  $("link-dismiss").addEventListener("click", dismissLinkNote);
  $("more").addEventListener("toggle", () => {
    if ($("more").open) updateOven();
  });
  $("csv").addEventListener("click", download);
  $("print").addEventListener("click", () => window.print());
  window.addEventListener("beforeprint", printSheet);
  window.addEventListener("hashchange", () => {
    if (location.hash !== link.encode(method())) openLink(location.hash);
  });
}

// The bytes of a base64 text: the browser's own decoder where it has one,
// else atob's text copied a byte at a time (Uint8Array.from with a function
// per byte took 60 ms of the page's start on a loaded machine).
function bytesOf(base64) {
  if (typeof Uint8Array.fromBase64 === "function") return Uint8Array.fromBase64(base64);
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// The engine's WebAssembly from the page: base64, then gzip, inflated by the
// browser, then instantiated with the engine's imports.
function instantiateWasm(imports, done) {
  const packed = bytesOf(TESSARON_WASM);
  const inflated = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
  new Response(inflated)
    .arrayBuffer()
    .then((bytes) => WebAssembly.instantiate(bytes, imports))
    .then((result) => done(result.instance));
  return {};
}

TessaronEngine({ instantiateWasm }).then((instance) => {
  engine = instance;
  const controls = engine.controls();
  for (const control of controls) FIELD[control.name] = control.field;
  EDITS = controls.filter((control) => control.kind === "edit").map((control) => control.name);
  TYPED = controls
    .filter((control) => control.kind === "edit" && !control.readOnly)
    .map((control) => control.name);
  UNITS = engine.pressureUnits();
  // The gas list's codes, from a calculator at the page's start-up
  // conditions; opening the link makes the one the page keeps.
  calc = new engine.Calculator(link.DEFAULTS.outlet, "", link.DEFAULTS.ambient, ".", false);
  GAS_CODES = calc.gases().map((gas) => String(gas.code));
  lang = browserLanguage();
  $("lang").value = lang;
  translate();
  for (const tool of TOOLS) tool.init(ctx);
  openLink(location.hash);
  wire();
  started = true;
  // For the tests: when the first results stood, and the engine itself.
  window.tessaronEngine = () => ({ engine, calc, FIELD });
  document.body.dataset.ready = performance.now().toFixed(1);
});
