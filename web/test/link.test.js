// The link codec (js/link.js) under node's test runner: methods to fragments
// and back, and what a fragment the page did not write gives.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const link = require("../js/link.js");

const UNITS = ["kPa", "psi", "bar"];
const GAS_CODES = ["1", "2", "3", "4"];
const decode = (hash, languages) =>
  link.decode(hash, { units: UNITS, gasCodes: GAS_CODES, languages });

const base = {
  fields: { edLen: "30", edDmr: "0.25", edTemp: "40", edFlow: "1.2", edRate: "20" },
  gas: "3",
  unit: "kPa",
  outlet: "atm",
  ambient: "101.325",
  viscosity: "compatible",
  oven: ["40", "60", "10"],
  keep: "f",
  tools: {},
};

test("a method's fragment: the keys in the window's order, ':' and ',' readable", () => {
  assert.equal(
    link.encode(base),
    "#l=30&d=0.25&t=40&g=3&u=kPa&f=1.2&r=20&o=atm&a=101.325&ov=40:60:10&k=f",
  );
  assert.equal(
    link.encode({
      ...base,
      fields: { edLen: "30", edPres: "350kPa" },
      unit: "psi",
      viscosity: "reference",
    }),
    "#l=30&g=3&u=psi&p=350kPa&o=atm&a=101.325&vm=ref&ov=40:60:10&k=f",
  );
});

test("every method comes back from its fragment as it went in", () => {
  const methods = {
    "the base method": base,
    "a pressure typed in another unit, a vacuum outlet": {
      ...base,
      fields: {
        edLen: "100",
        edDmr: "0.32",
        edTemp: "123.456789",
        edPres: "50.8psi",
        edSplt: "25",
      },
      unit: "bar",
      outlet: "vac",
    },
    "a given outlet, the reference viscosity, a velocity": {
      ...base,
      fields: { edLen: "30.5", edDmr: "0.1", edTemp: "-20", edVel: "40" },
      outlet: "95.5",
      ambient: "98.7",
      viscosity: "reference",
      keep: "v",
    },
    "numbers as the engine writes them at either end of the range": {
      ...base,
      fields: { edLen: "1.5E-7", edDmr: "1E+25", edTemp: "0", edRate: "5.568680037867061" },
      oven: ["35", "300", "33.3"],
    },
    "texts that are no numbers, with the link's own characters": {
      ...base,
      fields: { edLen: "a&b=c#d", edDmr: "1,5", edTemp: "x y%20z", edPres: "<b>?" },
      outlet: "abc:def",
      oven: ["", "", ""],
    },
    "no gas and no unit": { ...base, gas: undefined, unit: undefined },
    "the method tools' keys, with the link's own characters": {
      ...base,
      tools: { fi: "0.25", op: "50:1,10:300:5", tm: "1.5", rt: "1.2;3.4", tl: "a&b=c#d" },
    },
  };
  for (const [name, method] of Object.entries(methods)) {
    const read = decode(link.encode(method));
    assert.deepEqual(read.method, method, name);
    assert.deepEqual([read.unread, read.other, read.tooLong], [[], false, false], name);
  }
});

test("what a fragment does not say is the page's default", () => {
  for (const hash of ["", "#", "#l=30"]) {
    const { method } = decode(hash);
    assert.deepEqual(
      [
        method.gas,
        method.unit,
        method.outlet,
        method.ambient,
        method.viscosity,
        method.oven,
        method.keep,
      ],
      [undefined, undefined, "atm", "101.325", "compatible", ["40", "300", "20"], "p"],
      hash,
    );
  }
  assert.deepEqual(decode("#l=30").method.fields, { edLen: "30" });
});

test("values the page does not take are named, in a fixed order, and left at the defaults", () => {
  const read = decode("#g=__proto__&u=constructor&k=toString&ov=1:2:3:4&vm=x&constructor=1");
  assert.deepEqual(read.unread, ["vm", "ov", "k", "g", "u"]);
  assert.equal(read.other, true);
  assert.deepEqual(
    [read.method.gas, read.method.unit, read.method.keep, read.method.viscosity, read.method.oven],
    [undefined, undefined, "p", "compatible", ["1", "2", "3"]],
  );
  assert.deepEqual(decode("#ov=1:2").method.oven, ["1", "2", ""]);
  assert.deepEqual(decode("#g=9&u=atm").unread, ["g", "u"]);
});

test("a fragment the page never wrote: garbage, a huge one, markup", () => {
  const garbage = decode("#%%%&&==&@@@=%zz");
  assert.equal(garbage.other, true);
  assert.deepEqual(garbage.method.fields, {});

  const huge = decode("#l=" + "9".repeat(100000));
  assert.equal(huge.tooLong, true);
  assert.deepEqual(huge.method.fields, {});
  assert.equal(decode("#l=" + "9".repeat(link.MAX_FRAGMENT - 3)).tooLong, false);

  const markup = decode("#l=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E&o=%3Cscript%3E");
  assert.equal(markup.method.fields.edLen, "<img src=x onerror=alert(1)>");
  assert.equal(markup.method.outlet, "<script>");
  assert.equal(link.outletKind(markup.method.outlet), "given");
});

test("a pressure names the unit it was typed in only after a number", () => {
  const cases = [
    ["350kPa", { text: "350", unit: "kPa" }],
    ["1.5bar", { text: "1.5", unit: "bar" }],
    ["50.8", { text: "50.8", unit: undefined }],
    ["psi", { text: "psi", unit: undefined }],
    ["350KPA", { text: "350KPA", unit: undefined }],
  ];
  for (const [text, split] of cases) assert.deepEqual(link.splitPressure(text, UNITS), split, text);
});

test("link texts in the page's notation", () => {
  assert.equal(link.withSeparator("0.25", ","), "0,25");
  assert.equal(link.withSeparator("1.5E-7", ","), "1,5E-7");
  assert.equal(link.withSeparator("0.25", "."), "0.25");
  assert.deepEqual(["atm", "vac", "95.5", ""].map(link.outletKind), [
    "atm",
    "vac",
    "given",
    "given",
  ]);
});

test("the language and the separator chosen go into the link and come back", () => {
  const chosen = { ...base, language: "de", separator: "," };
  const hash = link.encode(chosen);
  assert.match(hash, /&k=f&la=de&sp=comma$/);
  assert.deepEqual(decode(hash, ["en", "de"]).method, chosen);
  assert.equal(link.encode({ ...base, separator: "." }).endsWith("&sp=point"), true);
  // An old link has neither: the page keeps its own.
  const old = decode("#l=30&k=f", ["en", "de"]);
  assert.equal("language" in old.method || "separator" in old.method, false);
  const read = decode("#la=fr&sp=%2C&g=hydrogen", ["en", "de"]);
  assert.deepEqual(read.unread, ["g", "la", "sp"]);
  assert.deepEqual(read.given, { g: "hydrogen", la: "fr", sp: "," });
});

test("keys given twice and keys the page does not know are listed; the first value is taken", () => {
  const read = decode("#l=30&zz=1&l=50&op=50:1&l=70&zz=2&op=60:1&__proto__=x");
  assert.deepEqual(read.twice, { l: ["30", "50", "70"], op: ["50:1", "60:1"] });
  assert.deepEqual(read.unknown, ["zz", "__proto__"]);
  assert.equal(read.method.fields.edLen, "30");
  assert.equal(read.method.tools.op, "50:1");
  const whole = decode(link.encode({ ...base, tools: { op: "50:1", tsg: "2" } }));
  assert.deepEqual([whole.twice, whole.unknown], [{}, []]);
});

test("every key of a link names a field of the page, in both languages", () => {
  const { TEXTS } = require("../js/texts.js");
  const tools = ["program", "efficiency", "translation"].map((name) => require(`../js/${name}.js`));
  const labels = { ...link.LABELS };
  for (const tool of tools) Object.assign(labels, tool.LINK_LABELS);
  for (const key of link.LINK_KEYS) {
    assert.ok(labels[key], `a label for ${key}`);
    for (const language of ["en", "de"]) {
      const texts = Object.assign({}, TEXTS[language], ...tools.map((t) => t.TEXTS[language]));
      for (const part of labels[key])
        assert.equal(typeof texts[part], "string", `${language}: ${key} ${part}`);
    }
  }
});

// Fragments made of the link's own keys, its separators, escapes and
// stray characters, from a fixed seed: decoding never throws, reads only
// texts, and what it read comes back through encode and decode.
test("random fragments: decoded without a throw, and what is read round-trips", () => {
  let seed = 20261216;
  const random = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  const keys = [...link.LINK_KEYS, "x", "", "__proto__", "constructor"];
  const bits = [
    "=",
    "&",
    "%",
    "%2",
    "%3A",
    "%E2%82",
    ":",
    ",",
    ".",
    "-",
    "e",
    "9",
    "0",
    "ä",
    "<",
    " ",
    "#",
  ];
  const languages = ["en", "de"];
  for (let i = 0; i < 3000; i++) {
    let fragment = "#";
    const pairs = 1 + random(8);
    for (let p = 0; p < pairs; p++) {
      fragment += keys[random(keys.length)];
      for (let b = random(6); b > 0; b--) fragment += bits[random(bits.length)];
      if (p + 1 < pairs) fragment += "&";
    }
    const got = decode(fragment, languages);
    const m = got.method;
    for (const value of [...Object.values(m.fields), ...Object.values(m.tools), ...m.oven])
      assert.equal(typeof value, "string", fragment);
    assert.ok(["p", "f", "v"].includes(m.keep), fragment);
    assert.ok(["compatible", "reference"].includes(m.viscosity), fragment);
    // A tool's empty key clears its field, as a missing one does.
    const said = (tools) => Object.fromEntries(Object.entries(tools).filter(([, v]) => v !== ""));
    const again = decode(link.encode(m), languages).method;
    assert.deepEqual(
      { ...again, tools: said(again.tools) },
      { ...m, tools: said(m.tools) },
      fragment,
    );
  }
});
