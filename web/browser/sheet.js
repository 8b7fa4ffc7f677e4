// The print sheet's cases, as a user prints it: with print media at the
// width of the printed A4 page (210 mm less the style sheet's 15 mm margins),
// the sheet holds every step of the programs, the strings to type into the
// instrument and the predicted retention times, and nothing on it runs past
// the page's edge.
"use strict";

const assert = require("node:assert/strict");

// 180 mm in CSS pixels.
const PRINTED = { width: 680, height: 960 };
// An oven program, a pressure program whose last hold is 2.5 min, and a
// translation to a narrower column that gives a long pressure program.
const METHOD =
  "#l=30&d=0.25&t=60&f=1.2&fi=0.25&op=40:1.5,10.5:120:2.5,7.5:200:3.5" +
  "&pp=100:1,5:150:2,2:120:0,4:160:2.5";
const TRANSLATION = "&tl=15&td=0.18&tfi=0.18";

// The printed sheet: its texts, and what of it lies past the page's right
// edge or breaks a program's step.
async function printed(page) {
  await page.emulateMediaType("print");
  await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
  return page.evaluate(() => {
    const sheet = document.getElementById("sheet");
    const edge = document.documentElement.clientWidth + 0.5;
    const rows = (table) => [...table.rows].map((tr) => [...tr.cells].map((c) => c.textContent));
    const tool = (name) => sheet.querySelector(`#sheetTools [data-tool="${name}"]`);
    const translation = tool("translation");
    return {
      method: Object.fromEntries(rows(document.getElementById("sheetTable"))),
      program: Object.fromEntries(rows(tool("program").querySelector("table"))),
      tables: [...translation.querySelectorAll("table")].map(rows),
      headings: [...translation.querySelectorAll("h2, h3")].map((h) => h.textContent),
      instrument: [...translation.querySelectorAll("dt, dd")].map((el) => el.textContent),
      charts: translation.querySelectorAll("svg").length,
      past: [...sheet.querySelectorAll("*")]
        .filter((el) => el.getBoundingClientRect().right > edge)
        .map((el) => `${el.tagName} ${el.textContent.slice(0, 60)}`),
      wider: document.documentElement.scrollWidth > document.documentElement.clientWidth,
      broken: [...sheet.querySelectorAll(".step")]
        .filter((step) => new Set([...step.getClientRects()].map((r) => r.top)).size > 1)
        .map((step) => step.textContent),
    };
  });
}

// What the page shows: the translation's table, the strings to type into
// the instrument, the predictions' tables.
function shown(page) {
  return page.evaluate(() => {
    const rows = (table) => [...table.rows].map((tr) => [...tr.cells].map((c) => c.textContent));
    return {
      translation: rows(document.getElementById("translateTable")),
      instrument: [...document.querySelectorAll("#trInstrumentList dt, #trInstrumentList dd")].map(
        (el) => el.textContent,
      ),
      predicted: [...document.querySelectorAll("#trPredict table")].map(rows),
    };
  });
}

module.exports = (h) => ({
  // Everything the tools show is on the sheet, whole, in English and in
  // German (longer words, the decimal comma); the calculator's inlet
  // pressure, at its own temperature, is labelled so beside the program's.
  async sheetWhole() {
    const languages = [
      {
        words: {
          pressureProgram: "Pressure program",
          headings: ["Ready to type into the instrument", "Predicted retention times"],
          at: ", calculator at 60 °C",
        },
      },
      {
        lang: "de-DE",
        locale: "de_DE.UTF-8",
        words: {
          pressureProgram: "Druckprogramm",
          headings: ["Zum Eintippen ins Gerät", "Vorhergesagte Retentionszeiten"],
          at: ", Rechner bei 60 °C",
        },
      },
    ];
    for (const { words, ...lang } of languages) {
      await h.withPage(
        { hash: METHOD + TRANSLATION, viewport: PRINTED, ...lang },
        async ({ page }) => {
          await page.click("#trAlkanes");
          await page.waitForSelector("#trPredict table");
          const screen = await shown(page);
          const pressure = await page.$eval("#edPres", (el) => el.value);
          const sheet = await printed(page);
          const where = `${lang.lang || "en"}: `;

          assert.deepEqual(sheet.past, [], `${where}past the page's edge`);
          assert.equal(sheet.wider, false, `${where}the sheet is wider than the page`);
          assert.deepEqual(sheet.broken, [], `${where}steps broken across lines`);

          // The program tool's pressure program to its last hold.
          const steps = sheet.program[words.pressureProgram];
          assert.match(steps, /160 kPa, 2[.,]5 min$/, where + steps);
          // The translation's table as the page shows it, with both pressure
          // programs whole and the strings to type into the instrument.
          const [translation, ...predicted] = sheet.tables;
          assert.deepEqual(translation, screen.translation, where);
          const programs = translation.find(([label]) => label === words.pressureProgram);
          assert.match(programs[1], /4:160:2[.,]5 kPa/, where + programs[1]);
          assert.match(programs[2], /^\d[\d.,:; ]+ kPa/, where + programs[2]);
          assert.ok(screen.instrument.length >= 4, where + screen.instrument);
          assert.deepEqual(sheet.instrument, screen.instrument, where);
          // The predictions: a row for each n-alkane in both tables, and the
          // two chromatograms the translation shows.
          assert.deepEqual(predicted, screen.predicted, where);
          assert.equal(predicted.length, 2, where);
          for (const table of predicted) assert.equal(table.length, 1 + 9, where);
          assert.equal(sheet.charts, 2, where);
          for (const heading of words.headings)
            assert.ok(sheet.headings.includes(heading), where + sheet.headings);
          // No inlet pressure without a word: the calculator's says that it is
          // at the calculator's temperature, not at the program's.
          const inlet = Object.keys(sheet.method).filter((label) =>
            /^(Inlet|Eingangs)/.test(label),
          );
          assert.deepEqual(inlet.length, 1, where + inlet);
          assert.ok(inlet[0].endsWith(words.at), where + inlet[0]);
          assert.equal(sheet.method[inlet[0]], pressure, where);
        },
      );
    }
  },

  // A solute file without a translation: the sheet has the predicted
  // retention times of the method and its chromatogram.
  async sheetPrediction() {
    await h.withPage({ hash: METHOD, viewport: PRINTED }, async ({ page }) => {
      await page.click("#trAlkanes");
      await page.waitForSelector("#trPredict table");
      const screen = await shown(page);
      const sheet = await printed(page);
      assert.deepEqual(sheet.past, []);
      assert.deepEqual(sheet.headings, ["Method translation", "Predicted retention times"]);
      assert.equal(screen.predicted.length, 1);
      assert.deepEqual(sheet.tables, screen.predicted);
      assert.equal(sheet.charts, 1);
    });
  },
});
