// The CSV text of the oven program's table (js/csv.js) under node's test
// runner.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { csvText } = require("../js/csv.js");

const lines = (text) => text.slice(1).split("\r\n");

test("a byte-order mark first, CRLF line ends, the method above the table", () => {
  const text = csvText({
    meta: [["Carrier gas", "Helium"]],
    head: ["T"],
    rows: [["40"], ["60"]],
    separator: ".",
  });
  assert.equal(text.charCodeAt(0), 0xfeff);
  assert.deepEqual(lines(text), ["Carrier gas,Helium", "", "T", "40", "60", ""]);
  assert.equal(csvText({ head: ["T"], rows: [], separator: "." }), "\uFEFFT\r\n");
});

test("a cell is quoted only when it holds the delimiter, a quote or a line break", () => {
  const cases = [
    { separator: ",", cells: ["9,2", "Temperatur, °C", "a;b"], line: '9,2;Temperatur, °C;"a;b"' },
    { separator: ".", cells: ["9.2", "Temperature, °C", "a;b"], line: '9.2,"Temperature, °C",a;b' },
    { separator: ".", cells: ['say "x"', "two\nlines", ""], line: '"say ""x""","two\nlines",' },
  ];
  for (const c of cases) {
    const text = csvText({ head: c.cells, rows: [], separator: c.separator });
    assert.equal(text, `\uFEFF${c.line}\r\n`, c.cells.join("|"));
  }
});

test("the German form: semicolons, decimal commas unquoted", () => {
  const text = csvText({
    meta: [
      ["Länge, m", "30"],
      ["Innendurchmesser, mm", "0,25"],
    ],
    head: ["Temperatur, °C", "Eingangsdruck, kPa"],
    rows: [["40", "92,3"]],
    separator: ",",
  });
  assert.deepEqual(lines(text), [
    "Länge, m;30",
    "Innendurchmesser, mm;0,25",
    "",
    "Temperatur, °C;Eingangsdruck, kPa",
    "40;92,3",
    "",
  ]);
});
