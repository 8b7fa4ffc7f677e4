// The efficiency tool's cases (js/efficiency.js), and the calculator's
// out-of-range marks and viscosity-range note.
"use strict";

const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");

module.exports = ({ withPage, typeInto, reopen, calcTool }) => {
  // tessaron-calc's standard output and error for `args`; null without it.
  const calc = (args) => {
    if (!calcTool) return null;
    const run = spawnSync(calcTool, args, { encoding: "utf8" });
    return { out: run.stdout, err: run.stderr };
  };
  const panel = (page) =>
    page.evaluate(() => ({
      head: [...document.querySelectorAll("#effHead li")].map((li) => li.textContent),
      rows: [...document.querySelectorAll("#effBox tbody tr")].map((tr) =>
        [...tr.cells].map((c) => c.textContent),
      ),
      marked: ["es", "er", "ed", "ek", "eds"].filter(
        (id) => document.getElementById(id).getAttribute("aria-invalid") === "true",
      ),
      why: ["es", "er", "ed", "ek", "eds"].map(
        (id) => document.getElementById(id + "-why").textContent,
      ),
      curves: document.querySelectorAll("#effPlot svg[role=img] polyline.curve").length,
      optima: document.querySelectorAll("#effPlot circle.optimum").length,
      now: document.querySelectorAll("#effPlot line.now").length,
      title: (document.querySelector("#effPlot svg > title") || {}).textContent,
    }));
  const METHOD = "#l=30&d=0.25&t=100&p=150";
  const ARGS = ["efficiency", "-l", "30", "-d", "0.25", "-t", "100", "--pressure", "150"];
  const ARGS_MORE = ["--viscosity", "compatible", "--solute", "C12H26", "--retention-factor", "5"];

  return {
    // The panel opened from a link shows tessaron-calc efficiency's header
    // lines and table cells for the same method and solute, in English and
    // (with decimal commas) in German, and the plot of the four gases.
    async efficiencyTable() {
      const cli = calc([...ARGS, ...ARGS_MORE]);
      for (const [lang, locale] of [
        ["en-US", "en_US.UTF-8"],
        ["de-DE", "de_DE.UTF-8"],
      ]) {
        await withPage({ hash: `${METHOD}&es=C12H26&ek=5`, lang, locale }, async ({ page }) => {
          await page.waitForSelector("#effPlot svg");
          const shown = await panel(page);
          assert.equal(shown.rows.length, 3);
          assert.deepEqual([shown.curves, shown.optima, shown.now], [4, 4, 1], "the plot");
          assert.match(shown.title, /ū/);
          // The print sheet has the table and the plot.
          const sheet = await page.evaluate(() => {
            window.dispatchEvent(new Event("beforeprint"));
            const tools = document.querySelector('#sheetTools [data-tool="efficiency"]');
            return [
              tools.querySelectorAll("tbody tr").length,
              tools.querySelectorAll("svg polyline.curve").length,
            ];
          });
          assert.deepEqual(sheet, [3, 4], "the print sheet");
          if (!cli) return;
          const [header, table] = cli.out.split("\n\n");
          const f1 = shown.head.pop();
          if (lang === "en-US") {
            // tessaron-calc's lines, each label followed by one blank, the
            // viscosity model named for what it is.
            assert.deepEqual(
              shown.head,
              header
                .split("\n")
                .map((line) =>
                  line
                    .replace(/^([^:]+): +/, "$1: ")
                    .replace("(the window's fit)", "(a fit within 1 % of the reference)"),
                ),
            );
            assert.match(f1, /^f₁: the pressure-correction factor/);
          } else {
            assert.deepEqual(shown.head.slice(0, 6), [
              "Säule: 30 m x 0,25 mm, Helium, kompatible Viskosität (Näherung, innerhalb 1 % der Referenz)",
              "Ausgang: Atmosphäre (101,325 kPa absolut), Umgebung 101,325 kPa",
              "Flüsse bei: 298 K, 101,325 kPa",
              "Temperatur: 100 °C",
              "Substanz: C12H26, k = 5",
              "D1: 0,2701 cm²/s bei 1 atm (Fuller, Schettler & Giddings 1966)",
            ]);
            assert.match(f1, /^f₁: der Druckkorrekturfaktor/);
          }
          const rows = table
            .trim()
            .split("\n")
            .slice(2)
            .map((line) => line.split(/ {2,}/));
          if (lang === "en-US") assert.deepEqual(shown.rows, rows);
          else
            assert.deepEqual(
              shown.rows.map((r) => r.slice(1)),
              rows.map((r) => r.slice(1).map((cell) => cell.replace(".", ","))),
            );
        });
      }
    },

    // A field the command refuses is marked with tessaron-calc's reason (in
    // German on the German page); the link keeps the tool's texts and gives
    // them back.
    async efficiencyMarks() {
      await withPage({ hash: `${METHOD}&es=C12H26` }, async ({ page }) => {
        const refused = [
          ["es", "Qq2", ["--solute", "Qq2"]],
          ["ek", "-1", ["--solute", "C12H26", "--retention-factor", "-1"]],
          ["eds", "0", ["--solute", "C12H26", "--phase-diffusion", "0"]],
          ["ed", "0", ["--diffusion", "0"]],
        ];
        for (const [id, text, args] of refused) {
          if (id === "ed") await typeInto(page, "es", "");
          await typeInto(page, id, text);
          const shown = await panel(page);
          assert.deepEqual(shown.marked, [id], `${id} = ${text}`);
          assert.equal(shown.rows.length, 0, `${id} = ${text}: no table`);
          const cli = calc(["efficiency", ...args]);
          const why = shown.why.find(Boolean);
          if (cli) assert.equal(`tessaron-calc: ${args[args.length - 2]}: ${why}\n`, cli.err);
          else assert.ok(why);
          if (id !== "ed") await typeInto(page, id, id === "es" ? "C12H26" : "");
        }
      });
      const hash = "&es=C6H6&er=1&ek=2.5&eds=2E-6";
      await withPage(
        { hash: METHOD + hash, lang: "de-DE", locale: "de_DE.UTF-8" },
        async ({ page }) => {
          const read = () =>
            page.evaluate(() =>
              ["es", "er", "ek", "ed", "eds"].map((id) => document.getElementById(id).value),
            );
          assert.deepEqual(await read(), ["C6H6", "1", "2,5", "", "2E-6"]);
          assert.ok((await page.evaluate(() => location.hash)).endsWith(hash));
          await typeInto(page, "er", "");
          await typeInto(page, "es", "");
          await typeInto(page, "ed", "0,07");
          await reopen(page, await page.evaluate(() => location.hash));
          assert.deepEqual(await read(), ["", "", "2,5", "0,07", "2E-6"]);
          assert.ok(
            (await page.evaluate(() => location.hash)).endsWith("&ek=2.5&ed=0.07&eds=2E-6"),
          );
          assert.equal((await panel(page)).rows.length, 3);
          // A refused field, its reason in German.
          await typeInto(page, "ek", "-1");
          const shown = await panel(page);
          assert.deepEqual(shown.marked, ["ek"]);
          assert.equal(shown.why.find(Boolean), "-1 ist negativ");
        },
      );
    },

    // axe-core finds nothing in the panel's states: shown, a marked field,
    // the dark scheme, a phone's width (without sideways scrolling).
    async efficiencyAxe() {
      const source = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
      const audit = async (page, state) => {
        if (!(await page.evaluate(() => "axe" in window))) await page.evaluate(source);
        const found = await page.evaluate(async () =>
          (await window.axe.run(document)).violations.map(
            (v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(" ")).join(", ")})`,
          ),
        );
        assert.deepEqual(found, [], state);
      };
      const hash = `${METHOD}&es=C12H26`;
      await withPage({ hash }, async ({ page }) => {
        await audit(page, "the panel");
        await typeInto(page, "ek", "x");
        await audit(page, "a marked field");
      });
      await withPage({ hash, scheme: "dark" }, async ({ page }) => audit(page, "dark"));
      await withPage({ hash, viewport: { width: 390, height: 800 } }, async ({ page }) => {
        await audit(page, "a phone's width");
        const wide = await page.evaluate(() => document.documentElement.scrollWidth);
        assert.ok(wide <= 390, `no sideways scrolling (${wide} px)`);
      });
    },

    // The calculator's fields call a number beyond the range of double out
    // of range, as tessaron-calc does, and one beyond any range no number.
    async outOfRange() {
      await withPage({}, async ({ page }) => {
        for (const [text, why] of [
          ["1e999", "Not used: out of range."],
          ["1" + "0".repeat(400), "Not used: out of range."],
          ["1e99999", "Not used: not a number with the decimal separator “.”."],
        ]) {
          await typeInto(page, "edLen", text);
          assert.equal(await page.$eval("#edLen-why", (el) => el.textContent), why, text);
        }
      });
      const cli = calc(["--length", "1e999"]);
      if (cli) assert.equal(cli.err, 'tessaron-calc: --length: "1e999" is out of range\n');
    },

    // A temperature outside the viscosity model's range is noted beside the
    // results with the range tessaron-calc warns of.
    async viscosityRange() {
      for (const [hash, model, lang] of [
        ["#t=1500&vm=ref", "reference", "en-US"],
        ["#t=1000", "compatible", "en-US"],
        ["#t=1000", "compatible", "de-DE"],
      ]) {
        await withPage({ hash, lang }, async ({ page }) => {
          const note = () => page.$eval("#visc-note", (el) => el.textContent);
          const cli = calc(["-t", hash.match(/t=(\d+)/)[1], "--viscosity", model]);
          const range = cli ? cli.err.match(/outside (\S+) to (\S+) °C/).slice(1) : ["", ""];
          if (lang === "de-DE") range.forEach((r, i) => (range[i] = r.replace(".", ",")));
          assert.ok(
            (await note()).includes(`${range[0]} `) && (await note()).includes(`${range[1]} °C`),
            await note(),
          );
          await typeInto(page, "edTemp", "100");
          assert.equal(await note(), "");
        });
      }
    },
  };
};
