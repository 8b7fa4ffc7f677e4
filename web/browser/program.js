// The program tool's cases (js/program.js): the page opened from a link
// shows tessaron-calc's own table and json for the same method, keeps the
// link, takes ramps from the keyboard, passes axe-core and writes German.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");

// Methods as a link and as tessaron-calc's options (the page computes with
// the compatible viscosity unless told otherwise).
const METHODS = [
  {
    hash: "#l=30&d=0.25&g=3&f=1.2&fi=0.25&op=50:1,10:100:2,20:250:5&pk=f",
    args: "-l 30 -d 0.25 --gas helium --flow 1.2 --film 0.25 --oven 50:1,10:100:2,20:250:5 --keep flow",
  },
  {
    hash: "#l=15&d=0.18&g=4&p=80&o=vac&op=40:2,25:320:3&pk=p&ev=0.5",
    args: "-l 15 -d 0.18 --gas hydrogen --pressure 80 --outlet vacuum --oven 40:2,25:320:3 --keep pressure --every 0.5",
  },
  {
    hash: "#l=30&d=0.32&g=1&v=20&fi=1&op=60:0,8:200:0,15:280:10&pk=v&ev=2&tm=2.5",
    args: "-l 30 -d 0.32 --gas nitrogen --film 1 --hold-up-time 2.5 --oven 60:0,8:200:0,15:280:10 --keep velocity --every 2",
  },
  {
    hash: "#l=25&d=0.25&g=2&u=bar&v=25&o=vac&op=35:5,5:100:1,10:200:2,20:300:3&pk=f&ev=0.25",
    args: "-l 25 -d 0.25 --gas argon --unit bar --velocity 25 --outlet vacuum --oven 35:5,5:100:1,10:200:2,20:300:3 --keep flow --every 0.25",
    // Two of its json's numbers come out a unit in the last place apart
    // from the native tessaron-calc's: long double is x87's there and
    // binary128 here (web/CMakeLists.txt).
    lastBits: 2,
  },
  {
    hash: "#l=60&d=0.53&g=4&p=30&fi=5&op=35:10&pk=f&tm=4",
    args: "-l 60 -d 0.53 --gas hydrogen --film 5 --hold-up-time 4 --oven 35:10 --keep flow",
  },
  // Without a kept quantity chosen, what was set is kept, as tessaron-calc
  // keeps it: the flow, and for a hold-up time the velocity.
  {
    hash: "#l=30&d=0.25&g=3&f=1.2&op=50:1,10:100:2",
    args: "-l 30 -d 0.25 --gas helium --flow 1.2 --oven 50:1,10:100:2",
  },
  {
    hash: "#l=30&d=0.25&g=3&p=100&op=50:1,10:150:2&tm=1.5",
    args: "-l 30 -d 0.25 --gas helium --hold-up-time 1.5 --oven 50:1,10:150:2",
  },
];
const TOOL_KEYS = ["fi", "op", "pk", "ev", "tm"];

// The numbers of two json texts that are not the same text, after checking
// that everything else is, each with how many units in the last place its
// two doubles lie apart.
function numbersApart(a, b) {
  const number = /-?\d+(?:\.\d+)?(?:e[+-]?\d+)?/g;
  assert.deepEqual(a.split(number), b.split(number), "the json's texts around its numbers");
  const [x, y] = [a.match(number), b.match(number)];
  const bits = new BigInt64Array(new Float64Array(2).buffer);
  const apart = [];
  x.forEach((text, i) => {
    if (text === y[i]) return;
    new Float64Array(bits.buffer).set([Number(text), Number(y[i])]);
    const ulps = bits[0] > bits[1] ? bits[0] - bits[1] : bits[1] - bits[0];
    apart.push(`${text} ${y[i]} ${ulps} ulp`);
  });
  return apart;
}

module.exports = (h) => {
  const calc = (args, format) =>
    execFileSync(
      h.calcTool,
      [...args.split(" "), "--viscosity", "compatible", ...(format ? ["--format", format] : [])],
      { encoding: "utf8" },
    );
  // The rows of tessaron-calc's table: after the header's lines, an empty
  // line, the titles and the units; cells apart by two or more spaces.
  const calcRows = (args) =>
    calc(args)
      .split("\n\n")[1]
      .trim()
      .split("\n")
      .slice(2)
      .map((line) => line.trim().split(/ {2,}/));
  const shownRows = (page) =>
    page.$$eval("#programTable tbody tr", (trs) =>
      trs.map((tr) => [...tr.children].map((cell) => `${cell.tagName}:${cell.textContent}`)),
    );
  const download = async (page, downloads, button, name) => {
    const file = path.join(downloads, name);
    if (fs.existsSync(file)) fs.rmSync(file);
    await page.click(button);
    return (await h.waitForFile(downloads, name)).toString("utf8");
  };
  const toolKeys = (hash) => {
    const s = new URLSearchParams(hash.slice(1));
    return TOOL_KEYS.map((key) => `${key}=${s.get(key)}`).join("&");
  };

  return {
    // Each method: the table's cells and the JSON download are
    // tessaron-calc's, and the link comes back unchanged.
    async programMethods() {
      await h.withPage({}, async ({ page, downloads }) => {
        for (const m of METHODS) {
          await h.reopen(page, m.hash);
          const rows = await shownRows(page);
          const head = await page.$$eval("#programTable thead th", (ths) => ths.length);
          assert.equal(await page.$eval("#prWhy", (el) => el.textContent), "", m.hash);
          if (h.calcTool) {
            const expected = calcRows(m.args);
            assert.deepEqual(
              rows,
              expected.map((row) => row.map((cell) => `TD:${cell}`)),
              m.args,
            );
            assert.equal(head, expected[0].length);
            const json = await download(page, downloads, "#prJson", "tessaron-program.json");
            const want = calc(m.args, "json");
            if (m.lastBits) {
              const apart = numbersApart(json, want);
              assert.ok(apart.length <= m.lastBits, apart.join("; "));
              for (const pair of apart) assert.match(pair, / [12] ulp$/);
            } else {
              assert.equal(json, want, `${m.args}: the JSON download`);
            }
          }
          assert.ok(rows.length > 3, m.hash);
          const first = await page.evaluate(() => location.hash);
          assert.equal(toolKeys(first), toolKeys(m.hash), "the link keeps the tool's keys");
          await h.reopen(page, first);
          assert.equal(await page.evaluate(() => location.hash), first, "the link round-trips");
          assert.deepEqual(await shownRows(page), rows);
        }
        // A film shows the phase ratio; the CSV has the table in its cells.
        await h.reopen(page, METHODS[0].hash);
        assert.match(
          await page.$eval("#prPhase", (el) => el.textContent),
          /^Phase ratio: 249\.3\./,
        );
        assert.match(
          await page.$eval("#prRunTime", (el) => el.textContent),
          /^Run time: 20\.5 min$/,
        );
        const csv = (await download(page, downloads, "#prCsv", "tessaron-program.csv")).split(
          "\r\n",
        );
        assert.equal(csv[0], '\uFEFF"Length, m",30');
        const rows = await page.$$eval("#programTable tbody tr", (trs) =>
          trs.map((tr) => [...tr.cells].map((td) => td.textContent).join(",")),
        );
        assert.deepEqual(csv.slice(-rows.length - 1), [...rows, ""]);
      });
    },

    // Solving the column from the calculator's pressure and a measured
    // hold-up time, and its Use button; the engine's reasons on the fields.
    async programSolveAndMarks() {
      await h.withPage({}, async ({ page }) => {
        await h.reopen(page, "#l=30&d=0.25&p=100&t=50");
        await h.typeInto(page, "prMeasured", "1.5");
        // tessaron-calc -l 30 --solve length --pressure 100 --hold-up-time 1.5 -t 50
        // --viscosity compatible
        assert.equal(await page.$eval("#prSolved", (el) => el.textContent), "Length: 28.515 m");
        await page.focus("#prUse");
        await page.keyboard.press("Enter");
        assert.equal((await h.fields(page)).edLen, "28.515");
        assert.equal(await page.evaluate(() => document.activeElement.id), "prUse");
        await page.select("#prUnknown", "diameter");
        assert.equal(
          await page.$eval("#prSolved", (el) => el.textContent),
          "Inner diameter: 0.25 mm",
        );
        await h.typeInto(page, "prMeasured", "0");
        assert.equal(await page.$eval("#prUse", (el) => el.hidden), true);
        assert.match(await page.$eval("#prMeasured-why", (el) => el.textContent), /above zero/);

        const cases = [
          ["#op=50:1,0:100:2", "prRate1", /Ramp 1, Rate, °C\/min: a rate of 0 is not above zero/],
          ["#op=50:1,10:100:-2", "prHold1", /a hold of -2 is below zero/],
          ["#op=50:1,10:100:2,5:-300:1", "prTo2", /Ramp 2, Final temperature, °C: -300/],
          ["#op=50:x,10:100:2", "prH0", /Initial hold, min: not a number/],
          ["#op=50:1,10::2", "prTo1", /fill in a number/],
          ["#op=50:1&ev=0", "prEvery", /Row interval, min: must be above zero/],
          ["#op=50:1&fi=-1", "prFilm", /./],
          ["#op=50:1&tm=abc", "prHoldUp", /./],
        ];
        for (const [hash, id, why] of cases) {
          await h.reopen(page, hash);
          const shown = await page.evaluate(() => ({
            marked: [...document.querySelectorAll('#program [aria-invalid="true"]')].map(
              (el) => el.id,
            ),
            why: [...document.querySelectorAll("#program .why")]
              .map((el) => el.textContent)
              .join(" "),
            rows: document.querySelectorAll("#programTable tbody tr").length,
            hidden: document.getElementById("programBox").hidden,
          }));
          assert.deepEqual(shown.marked, [id], hash);
          assert.match(shown.why, why, hash);
          assert.deepEqual([shown.rows, shown.hidden], [0, true], `${hash}: no table`);
        }
        // A kept quantity the page does not know is what was set.
        await h.reopen(page, "#op=50:1&pk=constructor");
        assert.equal(await page.$eval("#prKeep", (el) => el.value), "");
        assert.match(await page.evaluate(() => location.hash), /&op=50:1$/);
      });
    },

    // Ramps added and removed by the keyboard alone, at most six.
    async programKeyboard() {
      await h.withPage({ hash: "#op=50:1" }, async ({ page }) => {
        const focused = () => page.evaluate(() => document.activeElement.id);
        const op = () => page.evaluate(() => new URLSearchParams(location.hash.slice(1)).get("op"));
        await page.focus("#prH0");
        await page.keyboard.press("Tab");
        assert.equal(await focused(), "prAdd");
        await page.keyboard.press("Enter");
        assert.equal(await focused(), "prRate1", "the new ramp's first field");
        for (const text of ["10", "100", "2"]) {
          await page.keyboard.type(text);
          await page.keyboard.press("Tab");
        }
        assert.equal(await focused(), "prRemove1");
        assert.equal(
          await page.$eval("#prRemove1", (el) => el.getAttribute("aria-label")),
          "Remove ramp 1",
        );
        await page.keyboard.press("Tab");
        await page.keyboard.press("Space");
        for (const text of ["20", "250", "5"]) {
          await page.keyboard.type(text);
          await page.keyboard.press("Tab");
        }
        assert.equal(await op(), "50:1,10:100:2,20:250:5");
        await page.focus("#prRemove1");
        await page.keyboard.press("Enter");
        assert.equal(await op(), "50:1,20:250:5");
        assert.equal(await focused(), "prRemove1", "the focus on the ramp that moved up");
        assert.equal(await page.$eval("#prRate1", (el) => el.value), "20");
        for (let i = 0; i < 5; i++) {
          await page.focus("#prAdd");
          await page.keyboard.press("Enter");
        }
        assert.equal(await page.$$eval("#prRamps .ramp", (rows) => rows.length), 6);
        assert.equal(await page.$eval("#prAdd", (el) => el.disabled), true, "six at most");
        await page.focus("#prRemove6");
        await page.keyboard.press("Enter");
        assert.equal(await focused(), "prRemove5");
        assert.equal(await page.$eval("#prAdd", (el) => el.disabled), false);
      });
    },

    // axe-core with a program shown, with marks, in the dark and on a phone
    // (where the page does not scroll sideways).
    async programAxe() {
      const source = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
      const audit = async (page, state) => {
        await page.evaluate(source);
        const found = await page.evaluate(async () =>
          (await window.axe.run(document)).violations.map(
            (v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(" ")).join(", ")})`,
          ),
        );
        assert.deepEqual(found, [], state);
      };
      const hash = METHODS[0].hash + "&tm=2";
      for (const options of [{}, { scheme: "dark" }, { viewport: { width: 390, height: 800 } }]) {
        await h.withPage({ ...options, hash }, async ({ page }) => {
          await h.typeInto(page, "prMeasured", "1.5");
          assert.ok((await page.$$("#programTable tbody tr")).length > 0);
          await audit(page, `a program ${JSON.stringify(options)}`);
          assert.equal(
            await page.evaluate(
              () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
            ),
            0,
            "no sideways scrolling",
          );
          await h.typeInto(page, "prRate2", "x");
          await h.typeInto(page, "prFilm", "-1");
          await audit(page, `marks ${JSON.stringify(options)}`);
        });
      }
    },

    // The German page: decimal commas in the fields, the link and the table.
    async programGerman() {
      const options = { lang: "de-DE", locale: "de_DE.UTF-8", hash: METHODS[0].hash };
      await h.withPage(options, async ({ page }) => {
        const value = (id) => page.$eval(`#${id}`, (el) => el.value);
        assert.equal(await value("prFilm"), "0,25");
        await h.typeInto(page, "prEvery", "0,5");
        await h.typeInto(page, "prHold2", "2,5");
        const hash = await page.evaluate(() => location.hash);
        assert.match(hash, /&op=50:1,10:100:2,20:250:2\.5&ev=0\.5&pk=f/);
        const rows = await page.$$eval("#programTable tbody tr", (trs) =>
          trs.map((tr) => [...tr.cells].map((td) => td.textContent)),
        );
        assert.match(rows[1].join(" "), /^0,50 50,0 \d+,\d \d+,\d 1,20 \d+,\d \d,\d{3}$/);
        if (h.calcTool) {
          const args = METHODS[0].args.replace(",20:250:5", ",20:250:2.5") + " --every 0.5";
          assert.deepEqual(
            rows,
            calcRows(args).map((row) => row.map((cell) => cell.replace(".", ","))),
          );
        }
        assert.equal(
          await page.$eval("#programTable thead th:nth-child(3)", (el) => el.textContent),
          "Eingangsdruck, kPa Überdruck",
        );
        assert.match(
          await page.$eval("#prPhase", (el) => el.textContent),
          /^Phasenverhältnis: 249,3\./,
        );
        // The method model's notes in German, naming the page's own menu.
        await page.select("#viscosity", "compatible");
        assert.match(
          await page.$eval("#prNotes", (el) => el.textContent),
          /^Warnung: \d+(,\d+)? bis 250 °C liegen außerhalb von -83,7 bis 101,7 °C, wo die kompatible Viskosität von Helium innerhalb 1 % der Referenz bleibt; das Viskositätsmodell „Referenzkorrelationen“ ist genauer$/,
        );
        // The method model's reasons too.
        await h.typeInto(page, "prRate1", "0");
        const why = await page.$$eval("#prWhy, #prRate1-why", (els) =>
          els.map((el) => el.textContent).join(" "),
        );
        assert.match(why, /eine Rate von 0 ist nicht größer als null/);
      });
    },

    // A calculator field left empty, or one the calculator does not use,
    // is no default: every tool that needs it stays empty and names the
    // field it waits for; a tool that does not need it computes. The
    // program tool and the translation take the oven program in place of
    // the temperature, the efficiency tool does not.
    async programWaits() {
      const base = {
        l: "30",
        d: "0.25",
        t: "60",
        g: "3",
        f: "1.2",
        op: "50:1,10:200:2",
        pk: "f",
        es: "C12H26",
        tl: "15",
        td: "0.18",
      };
      const hash = (changes) => {
        const keys = { ...base, ...changes };
        for (const key of Object.keys(keys)) if (keys[key] === undefined) delete keys[key];
        return "#" + new URLSearchParams(keys).toString().replace(/%3A/g, ":").replace(/%2C/g, ",");
      };
      const waits = (label) => `Waits for \u201c${label}\u201d.`;
      // What each tool shows: its reason and whether it has a table.
      const tools = (page) =>
        page.evaluate(() => {
          const text = (id) => document.getElementById(id).textContent;
          return {
            program: [
              text("prWhy"),
              document.querySelectorAll("#programTable tbody tr").length > 0,
            ],
            efficiency: [text("effHead"), !document.getElementById("effBox").hidden],
            translation: [text("tr-why"), !document.getElementById("trOut").hidden],
            marked: [
              ...document.querySelectorAll(
                '#calc [aria-invalid="true"], #more [aria-invalid="true"]',
              ),
            ].map((el) => el.id),
          };
        });
      // [link changes, the field marked, its label, whether the program's
      // tools need it]
      const cases = [
        [{ l: "" }, "edLen", "Length, m", true],
        [{ l: "abc" }, "edLen", "Length, m", true],
        [{ l: "0" }, "edLen", "Length, m", true],
        [{ d: "" }, "edDmr", "Inner diameter, mm", true],
        [{ t: "" }, "edTemp", "Temperature, \u00b0C", false],
        [{ f: "" }, "edFlow", "Column flow, ml/min", true],
        [{ f: undefined, p: "" }, "edPres", "Inlet pressure (gauge)", true],
        [{ f: undefined, v: "" }, "edVel", "Mean velocity, cm/s", true],
        [{ o: "" }, "outletKPa", "Outlet pressure, kPa abs.", true],
        [{ a: "" }, "ambientKPa", "Ambient pressure, kPa abs.", true],
      ];
      await h.withPage({}, async ({ page }) => {
        await h.reopen(page, hash({}));
        const all = await tools(page);
        assert.deepEqual(
          [all.program[1], all.efficiency[1], all.translation[1], all.marked],
          [true, true, true, []],
          "the whole method",
        );
        for (const [changes, id, label, programNeeds] of cases) {
          const link = hash(changes);
          await h.reopen(page, link);
          const shown = await tools(page);
          assert.deepEqual(shown.marked, [id], link);
          assert.deepEqual(shown.efficiency, [waits(label), false], link);
          if (programNeeds) {
            assert.deepEqual(shown.program, [waits(label), false], link);
            assert.deepEqual(shown.translation, [waits(label), false], link);
          } else {
            assert.deepEqual(shown.program, all.program, link);
            assert.deepEqual(shown.translation, all.translation, link);
          }
        }
        // Cleared by hand and typed again.
        await h.reopen(page, hash({}));
        const efficiency = await page.$eval("#effHead", (el) => el.textContent);
        assert.match(efficiency, /^Column: +30 m x 0\.25 mm/);
        await h.typeInto(page, "edLen", "");
        assert.deepEqual((await tools(page)).efficiency, [waits("Length, m"), false]);
        await h.typeInto(page, "edLen", "30");
        assert.equal(await page.$eval("#effHead", (el) => el.textContent), efficiency);
        assert.deepEqual(await tools(page), all);
      });
      // In German, by the German label.
      const german = { lang: "de-DE", locale: "de_DE.UTF-8", hash: hash({ d: "" }) };
      await h.withPage(german, async ({ page }) => {
        const why = "Wartet auf \u201eInnendurchmesser, mm\u201c.";
        assert.deepEqual(
          await page.$$eval("#prWhy, #effHead, #tr-why", (els) => els.map((el) => el.textContent)),
          [why, why, why],
        );
      });
    },

    // The inlet-pressure program: the table is tessaron-calc's with
    // --pressure-program in place of the set point and the kept quantity
    // (which the page disables and says why), the link round-trips, ramps
    // come from the keyboard, and its fields are marked.
    async programPressure() {
      const hash = "#l=30&d=0.25&g=3&f=1.2&op=50:1,10:200:2&pk=f&pp=100:1,5:150:2,2:120:0";
      const args =
        "-l 30 -d 0.25 --gas helium --oven 50:1,10:200:2 --pressure-program 100:1,5:150:2,2:120:0";
      await h.withPage({ hash }, async ({ page }) => {
        const rows = await shownRows(page);
        assert.ok(rows.length > 3);
        assert.equal(await page.$eval("#prWhy", (el) => el.textContent), "");
        if (h.calcTool) {
          assert.deepEqual(
            rows,
            calcRows(args).map((row) => row.map((cell) => `TD:${cell}`)),
          );
        }
        assert.deepEqual(
          await page.$$eval("#prKeep, #prHoldUp", (els) => els.map((el) => el.disabled)),
          [true, true],
        );
        assert.match(
          await page.$eval("#prByPressure", (el) => el.textContent),
          /^The pressure program sets the inlet pressure: no quantity is kept/,
        );
        const link = await page.evaluate(() => location.hash);
        assert.match(link, /&pp=100:1,5:150:2,2:120:0(&|$)/);
        await h.reopen(page, link);
        assert.equal(await page.evaluate(() => location.hash), link, "the link round-trips");
        assert.deepEqual(await shownRows(page), rows);
        // A pressure ramp from the keyboard, named for a screen reader.
        await page.focus("#prPAdd");
        await page.keyboard.press("Enter");
        assert.equal(await page.evaluate(() => document.activeElement.id), "prPRate3");
        for (const text of ["4", "160", "1"]) {
          await page.keyboard.type(text);
          await page.keyboard.press("Tab");
        }
        assert.equal(await page.evaluate(() => document.activeElement.id), "prPRemove3");
        assert.ok(await page.$('aria/Remove pressure ramp 3[role="button"]'));
        assert.match(
          await page.evaluate(() => location.hash),
          /&pp=100:1,5:150:2,2:120:0,4:160:1(&|$)/,
        );
        if (h.calcTool) {
          assert.deepEqual(
            await shownRows(page),
            calcRows(args + ",4:160:1").map((row) => row.map((cell) => `TD:${cell}`)),
          );
        }
        // Without it, the kept quantity again.
        for (const id of ["prPRemove3", "prPRemove2", "prPRemove1"]) await page.click(`#${id}`);
        await h.typeInto(page, "prP0", "");
        await h.typeInto(page, "prPH0", "");
        assert.deepEqual(
          await page.$$eval("#prKeep, #prHoldUp", (els) => els.map((el) => el.disabled)),
          [false, false],
        );
        assert.doesNotMatch(await page.evaluate(() => location.hash), /pp=/);

        // Marks: the page's own, and the engine's reason on the step it
        // refuses; a pressure program without an oven program waits.
        const marks = [
          ["pp=100:x", "prPH0", /Initial hold, min: not a number/],
          [
            "pp=100:1,5::0",
            "prPTo1",
            /Pressure ramp 1, Final pressure, kPa gauge: fill in a number/,
          ],
          [
            "pp=100:1,0:150:0",
            "prPRate1",
            /Pressure ramp 1, Rate, kPa\/min: a rate of 0 is not above zero/,
          ],
          ["pp=100:1,5:150:-1", "prPHold1", /a hold of -1 is below zero/],
          ["pp=-150:1", "prP0", /Initial pressure, kPa gauge: -150 puts the inlet/],
        ];
        for (const [keys, id, why] of marks) {
          await h.reopen(page, `#l=30&d=0.25&op=50:1,10:200:2&${keys}`);
          const shown = await page.evaluate(() => ({
            marked: [...document.querySelectorAll('#program [aria-invalid="true"]')].map(
              (el) => el.id,
            ),
            why: document.getElementById("prWhy").textContent,
            rows: document.querySelectorAll("#programTable tbody tr").length,
          }));
          assert.deepEqual(shown.marked, [id], keys);
          assert.match(shown.why, why, keys);
          assert.equal(shown.rows, 0, keys);
        }
        await h.reopen(page, "#l=30&d=0.25&f=1.2&pp=100:1&tl=15");
        assert.equal(await page.$eval("#programBox", (el) => el.hidden), true);
        assert.equal(
          await page.$eval("#tr-why", (el) => el.textContent),
          "Waits for \u201cInitial temperature, \u00b0C\u201d.",
        );
      });
      // German labels.
      const german = { lang: "de-DE", locale: "de_DE.UTF-8", hash: hash + "&tm=2" };
      await h.withPage(german, async ({ page }) => {
        assert.ok(await page.$('aria/Druckrampe 1[role="group"]'));
        assert.ok(await page.$('aria/Anfangsdruck, kPa \u00dcberdruck[role="textbox"]'));
        assert.match(
          await page.$eval("#prByPressure", (el) => el.textContent),
          /^Das Druckprogramm bestimmt den Eingangsdruck/,
        );
        assert.equal(await page.$eval("#prHoldUp", (el) => el.value), "2");
        assert.ok((await shownRows(page)).length > 3);
      });
    },

    // A ramp down to a lower temperature: tessaron-calc computes it as
    // given, and the page notes beside the program that an oven cannot
    // cool at a set rate, in English and German.
    async programCooling() {
      const hash = "#l=30&d=0.25&p=100&op=100:1,10:50:1,20:250:0";
      const notes = (page) => page.$eval("#prNotes", (el) => el.textContent);
      await h.withPage({ hash }, async ({ page }) => {
        assert.match(
          await notes(page),
          /warning: ramp 1 runs down to 50 °C from 100 °C: an oven cannot cool at a set rate, so the program cannot be run as given$/,
        );
        assert.ok((await shownRows(page)).length > 3, "the table as tessaron-calc's");
        await h.typeInto(page, "prTo1", "150");
        assert.doesNotMatch(await notes(page), /cool/);
        await h.typeInto(page, "prTo2", "120");
        assert.match(await notes(page), /warning: ramp 2 runs down to 120 °C from 150 °C/);
      });
      const german = {
        lang: "de-DE",
        locale: "de_DE.UTF-8",
        hash: hash.replace("10:50", "2.5:50.5"),
      };
      await h.withPage(german, async ({ page }) => {
        assert.match(
          await notes(page),
          /Warnung: Rampe 1 führt von 100 °C hinab auf 50,5 °C: ein Ofen kann nicht mit einer vorgegebenen Rate abkühlen/,
        );
      });
    },

    // Figures for docs/performance.md: a keystroke in the film field that
    // recomputes a program of 100 rows, to the page laid out again, with the
    // table off the screen and in view; and the engine's run alone.
    async programTiming() {
      const hash = "#l=30&d=0.25&f=1.2&op=50:0,1:149:0&pk=f";
      await h.withPage({ hash, viewport: { width: 1000, height: 800 } }, async ({ page }) => {
        assert.equal(await page.$$eval("#programTable tbody tr", (trs) => trs.length), 100);
        const figures = await page.evaluate(async () => {
          const { engine } = window.tessaronEngine();
          const el = document.getElementById("prFilm");
          const median = (list) => {
            const s = list.slice().sort((a, b) => a - b);
            return (s[(s.length - 1) >> 1] + s[s.length >> 1]) / 2;
          };
          const keystrokes = async (where) => {
            document.getElementById(where).scrollIntoView();
            const handler = [];
            const laidOut = [];
            for (let i = 0; i < 40; i++) {
              await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
              const t0 = performance.now();
              el.value = String(0.1 + (i % 5) / 10);
              el.dispatchEvent(new Event("input"));
              const t1 = performance.now();
              void document.body.offsetHeight;
              handler.push(t1 - t0);
              laidOut.push(performance.now() - t0);
            }
            return [median(handler), median(laidOut), Math.min(...laidOut), Math.max(...laidOut)];
          };
          const off = await keystrokes("prFilm");
          const inView = await keystrokes("programBox");
          const opts = [
            ["--length", "30"],
            ["--flow", "1.2"],
            ["--oven", "50:0,1:149:0"],
            ["--keep", "flow"],
            ["--viscosity", "compatible"],
          ];
          const command = [];
          const withJson = [];
          for (let i = 0; i < 10; i++) {
            let t0 = performance.now();
            engine.command("run", [...opts, ["--format", "table"]], "", "", ".", "en");
            command.push(performance.now() - t0);
            t0 = performance.now();
            engine.command("run", opts, "", "", ".", "en");
            withJson.push(performance.now() - t0);
          }
          return { off, inView, command: median(command), withJson: median(withJson) };
        });
        const ms = (value) => `${value.toFixed(2)} ms`;
        console.log("a keystroke in the film field, program of 100 rows, medians of 40:");
        for (const [name, [handler, laidOut, best, worst]] of [
          ["table off the screen", figures.off],
          ["table in view", figures.inView],
        ]) {
          console.log(
            `  ${name}: input event (engine, table, plot, link) ${ms(handler)}, ` +
              `to the page laid out ${ms(laidOut)} (fastest ${ms(best)}, slowest ${ms(worst)})`,
          );
        }
        console.log(
          `  the engine's run command alone: the table ${ms(figures.command)}, ` +
            `with its json ${ms(figures.withJson)}`,
        );
      });
    },
  };
};
