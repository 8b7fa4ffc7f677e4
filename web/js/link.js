// The link's codec: the method as the fragment of the page's address, and
// back. Texts in, texts out, with no document and no engine, so that node's
// test runner loads it as it is. Every number in a link is a text the engine
// wrote (the shortest text of the value a field stores, in the point
// notation): nothing here reads, rounds or writes a number.
//
// A method, as encode takes it and decode gives it:
//   fields     the input edits' link texts by object name ({edLen: "30"}):
//              the column, and the set quantity and split field typed last
//   gas        the gas code, as text; undefined for none
//   unit       the pressure unit's name ("kPa"); undefined for none
//   outlet     "atm", "vac" or the given outlet pressure, kPa absolute
//   ambient    the ambient pressure, kPa absolute
//   viscosity  "compatible" or "reference"
//   oven       [from, to, step] of the oven program, degrees C
//   keep       the quantity the oven program keeps: "p", "f" or "v"
//   language   the page's language ("en", "de") once one is chosen;
//              undefined for the browser's
//   separator  the decimal separator chosen, "." or ","; undefined for the
//              browser's
//   tools      the method tools' keys and texts ({fi: "0.25", op: "..."}), as
//              each tool writes and reads them (EXTRA_KEYS)
"use strict";

// The link's key of each input edit. Its other keys: g the gas code, u the
// pressure unit, o the outlet (atm, vac or a pressure in kPa), a the ambient
// pressure in kPa, vm=ref the reference viscosity, ov the oven program
// FROM:TO:STEP, k the kept quantity, la the language chosen (en, de) and
// sp the decimal separator chosen (point or comma; a word, since a comma at
// the end of an address is often cut off when it is sent). A pressure written by the program
// rather than typed carries the unit it was typed in ("p=350kPa&u=psi":
// 350 kPa, shown in psi).
const KEY = Object.freeze({
  edLen: "l",
  edDmr: "d",
  edTemp: "t",
  edPres: "p",
  edFlow: "f",
  edVel: "v",
  edSplt: "s",
  edRate: "r",
});
// The field of each of the page's own keys, as the text keys of its label
// (texts.js), outermost first: the note on a link names fields by these.
// The method tools name theirs (LINK_LABELS of each).
const LABELS = Object.freeze({
  l: ["edLen"],
  d: ["edDmr"],
  t: ["edTemp"],
  p: ["edPres"],
  f: ["edFlow"],
  v: ["edVel"],
  s: ["edSplt"],
  r: ["edRate"],
  g: ["cbGas"],
  u: ["rgUnit"],
  o: ["outlet"],
  a: ["ambientKPa"],
  vm: ["viscosity"],
  ov: ["oven"],
  k: ["oven", "ovKeep"],
  la: ["language"],
  sp: ["separator"],
});
// The method tools' keys, in the order a link gives them: the film, the
// oven program in time (op, ev, pk), the pressure program (pp), the hold-up
// time set point (tm), the column solved from a measured hold-up time (sm
// the time, su what is solved for), the translation's target (tl, td, tfi, tg, to) and
// its speed gain or set point (tsg, tp, tf, tv, ttm), the retention times
// (rt), and the keys the tools add after these. Their values are texts that only the tools read.
const EXTRA_KEYS = Object.freeze([
  "fi",
  "op",
  "ev",
  "pk",
  "pp",
  "tm",
  "sm",
  "su",
  "tl",
  "td",
  "tfi",
  "tg",
  "to",
  "tsg",
  "tp",
  "tf",
  "tv",
  "ttm",
  "tk",
  "topt",
  "rt",
  "es",
  "er",
  "ek",
  "ed",
  "eds",
]);
const LINK_KEYS = new Set([
  ...Object.values(KEY),
  "g",
  "u",
  "o",
  "a",
  "vm",
  "ov",
  "k",
  "la",
  "sp",
  ...EXTRA_KEYS,
]);
// A longer fragment is not read at all.
const MAX_FRAGMENT = 4096;
// The page's own fields when a link does not give them.
const DEFAULTS = Object.freeze({
  outlet: "atm",
  ambient: "101.325",
  viscosity: "compatible",
  oven: Object.freeze(["40", "300", "20"]),
  keep: "p",
});
const KEPT = ["p", "f", "v"];
// The decimal separators by their words in a link.
const SEPARATORS = Object.freeze({ point: ".", comma: "," });
// The inputs in the order the window's user types them: the column, then
// (after the gas and the unit) the set quantity and the split.
const COLUMN = ["edLen", "edDmr", "edTemp"];
const SET_AND_SPLIT = ["edPres", "edFlow", "edVel", "edSplt", "edRate"];

// A link value in the fragment, with the ":" of the oven program and the ","
// of a decimal comma left readable.
function linkValue(value) {
  return encodeURIComponent(value).replace(/%3A/gi, ":").replace(/%2C/gi, ",");
}

// The fragment ("#l=30&...") of a method; keys without a value are left out.
function encode(method) {
  const pairs = [];
  const add = (key, value) => {
    if (value !== undefined) pairs.push(`${key}=${linkValue(value)}`);
  };
  for (const id of COLUMN) add(KEY[id], method.fields[id]);
  add("g", method.gas);
  add("u", method.unit);
  for (const id of SET_AND_SPLIT) add(KEY[id], method.fields[id]);
  add("o", method.outlet);
  add("a", method.ambient);
  if (method.viscosity === "reference") add("vm", "ref");
  add("ov", method.oven.join(":"));
  add("k", method.keep);
  add("la", method.language);
  add(
    "sp",
    Object.keys(SEPARATORS).find((word) => SEPARATORS[word] === method.separator),
  );
  const tools = method.tools || {};
  for (const key of EXTRA_KEYS) if (tools[key] !== "") add(key, tools[key]);
  return "#" + pairs.join("&");
}

// The method of a fragment, the defaults where it says nothing, with what
// could not be read from it:
//   unread   keys whose values the page does not take (vm, ov, k, g, u, la,
//            sp), in that order
//   given    the value of each of those ({g: "hydrogen"})
//   twice    the keys the page knows that are given more than once, each
//            with all its values ({l: ["30", "50"]}); the first is taken
//   unknown  the keys the page does not know, each once, in link order
//   other    whether there are any of those
//   tooLong  a fragment longer than MAX_FRAGMENT, of which nothing is read
// `units` are the pressure units' names, `gasCodes` the gas codes as texts,
// `languages` the page's languages.
function decode(hash, { units, gasCodes, languages = [] }) {
  const tooLong = hash.length > MAX_FRAGMENT;
  const s = new URLSearchParams(tooLong ? "" : hash.replace(/^#/, ""));
  const unknown = [...new Set([...s.keys()].filter((key) => !LINK_KEYS.has(key)))];
  const twice = {};
  for (const key of new Set(s.keys())) {
    if (LINK_KEYS.has(key) && s.getAll(key).length > 1) twice[key] = s.getAll(key);
  }
  const unread = [];
  const fields = {};
  for (const [id, key] of Object.entries(KEY)) {
    if (s.has(key)) fields[id] = s.get(key);
  }
  const vm = s.get("vm");
  if (vm !== null && vm !== "ref") unread.push("vm");
  const oven = s.has("ov") ? s.get("ov").split(":") : DEFAULTS.oven;
  if (oven.length !== 3) unread.push("ov");
  const keep = s.get("k") ?? DEFAULTS.keep;
  if (!KEPT.includes(keep)) unread.push("k");
  const gas = s.get("g");
  const gasKnown = gas !== null && gasCodes.includes(gas);
  if (gas !== null && !gasKnown) unread.push("g");
  const unit = s.get("u");
  const unitKnown = unit !== null && units.includes(unit);
  if (unit !== null && !unitKnown) unread.push("u");
  const language = s.get("la");
  const languageKnown = language !== null && languages.includes(language);
  if (language !== null && !languageKnown) unread.push("la");
  const separator = s.get("sp");
  const separatorKnown = separator !== null && Object.hasOwn(SEPARATORS, separator);
  if (separator !== null && !separatorKnown) unread.push("sp");
  const method = {
    fields,
    gas: gasKnown ? gas : undefined,
    unit: unitKnown ? unit : undefined,
    outlet: s.get("o") ?? DEFAULTS.outlet,
    ambient: s.get("a") ?? DEFAULTS.ambient,
    viscosity: vm === "ref" ? "reference" : DEFAULTS.viscosity,
    oven: [0, 1, 2].map((i) => oven[i] ?? ""),
    keep: KEPT.includes(keep) ? keep : DEFAULTS.keep,
    tools: {},
  };
  // A link without them leaves the page's own.
  if (languageKnown) method.language = language;
  if (separatorKnown) method.separator = SEPARATORS[separator];
  for (const key of EXTRA_KEYS) if (s.has(key)) method.tools[key] = s.get(key);
  const given = Object.fromEntries(unread.map((key) => [key, s.get(key)]));
  return { method, unread, given, twice, unknown, other: unknown.length > 0, tooLong };
}

// Where the column ends by a link's outlet text: "atm", "vac", or "given"
// for anything else (a pressure, or a text the page will mark).
function outletKind(outlet) {
  return outlet === "atm" || outlet === "vac" ? outlet : "given";
}

// A pressure's link text split into the number and the unit it was typed in,
// when it names one of `units` ("350kPa"); unit is undefined when it names
// none.
function splitPressure(text, units) {
  const unit = units.find((name) => text.length > name.length && text.endsWith(name));
  return unit ? { text: text.slice(0, -unit.length), unit } : { text, unit: undefined };
}

// A link text (point notation) in the page's notation.
function withSeparator(text, separator) {
  return separator === "." ? text : text.split(".").join(separator);
}

module.exports = {
  KEY,
  EXTRA_KEYS,
  SEPARATORS,
  LABELS,
  LINK_KEYS,
  MAX_FRAGMENT,
  DEFAULTS,
  encode,
  decode,
  outletKind,
  splitPressure,
  withSeparator,
};
