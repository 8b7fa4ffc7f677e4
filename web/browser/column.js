// One column for the calculator and the method tools: the calculator takes
// the program tool's film and hold-up time set point, shows which quantity
// the tools hold and lets the user choose it, and keeps a flow typed before
// the column was whole.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");

module.exports = (h) => {
  // tessaron-calc's row for a method at one temperature: its inlet pressure
  // (gauge), column flow, velocity and hold-up time.
  const calcRow = (args) => {
    const out = execFileSync(
      h.calcTool,
      [...args.split(" "), "--viscosity", "compatible", "--format", "csv"],
      { encoding: "utf8" },
    );
    const [titles, row] = out.trim().split("\n");
    const cells = Object.fromEntries(
      titles.split(",").map((title, i) => [title, row.split(",")[i]]),
    );
    return cells;
  };
  const shown = (page) =>
    page.evaluate(() => {
      const out = {};
      for (const id of ["edPres", "edFlow", "edVel", "edTime", "prHoldUp", "setPoint"])
        out[id] = document.getElementById(id).value;
      out.now = document.getElementById("setPoint-now").textContent;
      out.marked = [...document.querySelectorAll('#calc [aria-invalid="true"]')].map((el) => el.id);
      out.program = [...document.querySelectorAll("#programTable tbody tr")].map((tr) =>
        [...tr.cells].map((td) => td.textContent),
      );
      return out;
    });

  return {
    // What no column has is refused with its reason, and what no instrument
    // does is noted: [link, the field marked and its reason, the note].
    async absurdValues() {
      const cases = [
        ["#l=1e6&d=0.25&t=50&g=3&p=100", "edLen", /columns run from 0.01 m to 1000 m/, ""],
        ["#l=1e-30&d=0.25&t=50&g=3&p=100", "edLen", /no column has this size/, ""],
        ["#l=30&d=1e6&t=50&g=3&p=100", "edDmr", /from 0.001 mm to 10 mm/, ""],
        ["#l=30&d=0.25&t=50&g=3&v=-1", "edVel", /must not be below zero/, ""],
        ["#l=30&d=0.25&t=50&g=3&p=100&s=-1", "edSplt", /must not be below zero/, ""],
        ["#l=30&d=0.25&t=50&g=3&p=2000", "", null, /inlet pressure of 2000.0 kPa gauge/],
        ["#l=1&d=0.53&t=50&g=4&p=300", "", null, /51 % of the speed of sound at 50 °C/],
        ["#l=30&d=0.25&t=50&g=3&p=100", "", null, /^$/],
      ];
      await h.withPage({}, async ({ page }) => {
        for (const [hash, field, reason, note] of cases) {
          await h.reopen(page, hash);
          const seen = await page.evaluate(() => ({
            marked: [...document.querySelectorAll('#calc [aria-invalid="true"]')].map((el) => [
              el.id,
              document.getElementById(el.id + "-why").textContent,
            ]),
            results: ["edPres", "edFlow", "edVel", "edTime", "edSplt", "edRate"].map(
              (id) => document.getElementById(id).value,
            ),
            note: document.getElementById("far-note").textContent,
          }));
          if (field) {
            assert.equal(seen.marked.length, 1, hash);
            assert.equal(seen.marked[0][0], field, hash);
            assert.match(seen.marked[0][1], reason, hash);
          } else {
            assert.deepEqual(seen.marked, [], hash);
          }
          if (note) assert.match(seen.note, note, hash);
          else assert.equal(seen.note, "", hash);
        }
        // A split flow below zero gives no split ratio.
        await h.reopen(page, "#l=30&d=0.25&t=50&g=3&p=100&s=-1");
        assert.equal(await page.$eval("#edRate", (el) => el.value), "");
      });
    },

    // The calculator computes the column the tools compute: through the
    // film's open bore, and at a hold-up time set point; a bare column keeps
    // the window's digits.
    async oneColumn() {
      const cases = [
        // [link, tessaron-calc's options, [pressure, hold-up time] shown]
        [
          "#l=30&d=0.25&t=50&g=3&f=1.2&fi=0.25",
          "-l 30 -d 0.25 -t 50 --gas helium --flow 1.2 --film 0.25",
          ["96.6", "1.722"],
        ],
        [
          "#l=30&d=0.25&t=50&g=3&f=1.2",
          "-l 30 -d 0.25 -t 50 --gas helium --flow 1.2",
          ["96.0", "1.725"],
        ],
        [
          "#l=30&d=0.25&t=50&g=3&p=100&fi=0.25&tm=2",
          "-l 30 -d 0.25 -t 50 --gas helium --hold-up-time 2 --film 0.25",
          [undefined, "2.000"],
        ],
        [
          "#l=15&d=0.18&t=80&g=4&v=40&fi=1&tm=0.5&op=80:1,10:200:0&pk=v",
          "-l 15 -d 0.18 -t 80 --gas hydrogen --hold-up-time 0.5 --film 1",
          [undefined, "0.500"],
        ],
      ];
      await h.withPage({}, async ({ page }) => {
        for (const [hash, args, [pressure, time]] of cases) {
          await h.reopen(page, hash);
          const page1 = await shown(page);
          const row = calcRow(args);
          const calc = [page1.edPres, page1.edFlow, page1.edVel, page1.edTime];
          const want = [
            row["inlet_pressure_kpa"],
            row["column_flow_ml_min"],
            row["velocity_cm_s"],
            row["hold_up_time_min"],
          ].map(Number);
          // The fields' digits of tessaron-calc's numbers.
          calc.forEach((text, i) => {
            const decimals = (text.split(".")[1] || "").length;
            assert.equal(text, want[i].toFixed(decimals), `${hash}: field ${i}`);
          });
          if (pressure) assert.equal(page1.edPres, pressure, hash);
          assert.equal(page1.edTime, time, hash);
          assert.deepEqual(page1.marked, [], hash);
          // The program's first row at the same temperature shows the same.
          if (page1.program.length) {
            const first = page1.program[0];
            assert.ok(first.includes(page1.edPres), `${hash}: ${first}`);
            assert.ok(first.includes(page1.edTime), `${hash}: ${first}`);
          }
        }
        // A new film moves what follows from the set point, not the set point.
        await h.reopen(page, "#l=30&d=0.25&t=50&g=3&f=1.2");
        await h.typeInto(page, "prFilm", "0.25");
        assert.deepEqual((({ edPres, edFlow }) => [edPres, edFlow])(await shown(page)), [
          "96.6",
          "1.20",
        ]);
        // A film that is no number gives no number of the column.
        await h.typeInto(page, "prFilm", "abc");
        const bad = await shown(page);
        assert.deepEqual([bad.edPres, bad.edTime], ["", ""]);
        assert.equal(await page.$eval("#prFilm", (el) => el.getAttribute("aria-invalid")), "true");
      });
    },

    // The set point: shown where the results are, chosen there, kept as
    // the page says; a flow typed before the column was whole is computed
    // from once it is.
    async setPoint() {
      await h.withPage({}, async ({ page }) => {
        await h.reopen(page, "#l=abc&d=0.25&t=50&g=3&u=kPa&f=1.2");
        let now = await shown(page);
        assert.deepEqual([now.edPres, now.edFlow, now.setPoint], ["", "1.2", "edFlow"]);
        await h.typeInto(page, "edLen", "31");
        now = await shown(page);
        const row = calcRow("-l 31 -d 0.25 -t 50 --gas helium --flow 1.2");
        assert.deepEqual(
          [now.edPres, now.edFlow, now.edTime, now.setPoint, now.marked],
          [
            Number(row["inlet_pressure_kpa"]).toFixed(1),
            "1.20",
            Number(row["hold_up_time_min"]).toFixed(3),
            "edFlow",
            [],
          ],
        );
        assert.match(now.now, /Column flow = 1\.20 ml\/min/);

        // A length typed on a whole column keeps the pressure, as the
        // window does, and says so.
        await h.reopen(page, "#l=30&d=0.25&t=50&g=3&f=1.2");
        await h.typeInto(page, "edLen", "25");
        now = await shown(page);
        assert.equal(now.setPoint, "edPres");
        assert.match(now.now, new RegExp(`Inlet pressure = ${now.edPres} kPa`));
        // Chosen: the flow, at the value shown; the numbers stay.
        const before = [now.edPres, now.edFlow, now.edVel, now.edTime];
        await page.select("#setPoint", "edFlow");
        now = await shown(page);
        assert.deepEqual([now.edPres, now.edFlow, now.edVel, now.edTime], before);
        assert.match(now.now, /Column flow = /);
        assert.match(await page.evaluate(() => location.hash), /&f=/);
        // The hold-up time: the program tool's field takes it, and a new
        // column keeps it.
        await page.select("#setPoint", "edTime");
        now = await shown(page);
        assert.equal(now.prHoldUp, before[3]);
        await h.typeInto(page, "edLen", "30");
        now = await shown(page);
        assert.deepEqual([now.edTime, now.setPoint], [before[3], "edTime"]);
        assert.match(now.now, /Hold-up time = /);
        // Typing a flow replaces the hold-up time set point.
        await h.typeInto(page, "edFlow", "1.5");
        now = await shown(page);
        assert.deepEqual([now.prHoldUp, now.setPoint], ["", "edFlow"]);
      });
    },
  };
};
