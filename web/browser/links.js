// The link's cases: a link the page cannot take whole says what it dropped
// or replaced, by the fields' names, in a note at the top of the page; a
// whole link says nothing; the language, the separator and the solved
// column live in the link.
"use strict";

const assert = require("node:assert/strict");

// A program of eight ramps, two more than the page has room for.
const EIGHT_RAMPS = "op=50:1,1:60:0,1:70:0,1:80:0,1:90:0,1:100:0,1:110:0,1:120:0,1:130:0";
const METHOD = "#l=30&d=0.25&t=50&f=1.2";

module.exports = (h) => {
  const note = (page) => page.$eval("#link-why", (el) => el.textContent);
  const values = (page, ids) =>
    page.evaluate(
      (list) => Object.fromEntries(list.map((id) => [id, document.getElementById(id).value])),
      ids,
    );

  return {
    // Each link: the fragments of its note, and what the fields show.
    async linkNotes() {
      const links = [
        {
          hash: `${METHOD}&${EIGHT_RAMPS}`,
          says: [
            /^Not all of this link was taken\. /,
            /Oven program in time: Ramp 7, Ramp 8 dropped; the page has room for 6\./,
          ],
          shows: { prRate6: "1", prTo6: "110", prHold6: "0" },
          ramps: 6,
        },
        {
          hash: `${METHOD}&op=50:1,10:100:2&pk=flow`,
          says: [
            /Oven program in time, Kept: “flow” is not understood; the page shows “what was set”\./,
          ],
          shows: { prKeep: "" },
        },
        {
          hash: `${METHOD}&tl=15&tg=hydrogen`,
          says: [
            /New carrier gas: “hydrogen” is not understood; the page shows “as the original”\./,
          ],
          shows: { trGas: "", trLen: "15" },
        },
        {
          hash: `${METHOD}&tl=15&tk=garbage`,
          says: [
            /The new method keeps: “garbage” is not understood; the page shows “the speed gain \(default\)”\./,
          ],
          shows: { trKeep: "" },
        },
        {
          hash: "#l=30&p=100&f=1.2&s=20&r=50",
          says: [
            /Carrier gas and flow: “Column flow, ml\/min” taken, “Inlet pressure \(gauge\)” dropped; only one of them is set\./,
            /Split injector: “Split ratio” taken, “Split flow, ml\/min” dropped/,
          ],
          shows: { edFlow: "1.2", edRate: "50" },
        },
        {
          hash: `${METHOD}&tsg=2&tp=150&tf=0.8`,
          says: [
            /Set point of the new method: “Speed gain” taken, “Inlet pressure \(gauge\)”, “Column flow, ml\/min” dropped/,
          ],
          shows: { trSet: "tsg", trValue: "2" },
        },
        {
          hash: "#l=30&l=50&tl=15&tl=20",
          says: [
            /Length, m: given more than once; “30” taken, “50” dropped\./,
            /New length, m: given more than once; “15” taken, “20” dropped\./,
          ],
          shows: { edLen: "30", trLen: "15" },
        },
        {
          hash: "#g=9&u=atm&k=x&vm=x&ov=1:2:3:4",
          says: [
            /Viscosity model: “x” is not understood; the page shows “compatible fit \(±1 %\)”\./,
            /Temperature sweep: “1:2:3:4” is not understood; the page shows “1 … 2 °C, 3 °C”\./,
            /Temperature sweep, Kept: “x” is not understood; the page shows “inlet pressure”\./,
            /Carrier gas: “9” is not understood; the page shows “Helium”\./,
            /Pressure unit: “atm” is not understood; the page shows “kPa”\./,
          ],
          shows: { viscosity: "compatible", ovKeep: "p", ovStep: "3" },
        },
        {
          hash: `${METHOD}&sm=1.5&su=volume&op=50:1:9,10:100:2:7&topt=slowest`,
          says: [
            /Solve the column, Solve for: “volume” is not understood; the page shows “length”\./,
            /Oven program in time: “50:1:9” is not understood; the page shows “50:1”\./,
            /Oven program in time, Ramp 1: “10:100:2:7” is not understood; the page shows “10:100:2”\./,
            /Set point of the new method, Optimum velocity: “slowest” is not understood; the page shows “most efficient”\./,
          ],
          shows: { prUnknown: "length", prMeasured: "1.5", prHold1: "2" },
        },
        {
          hash: "#la=fr&sp=semicolon&l=30&tomorrow=1&zz=%3Cb%3E",
          says: [
            /Language: “fr” is not understood; the page shows “English”\./,
            /Decimal separator: “semicolon” is not understood; the page shows “as the browser \(1\.5\)”\./,
            /Not understood, parts the page does not know: “tomorrow”, “zz”\.$/,
          ],
          shows: { lang: "en", sep: "auto", edLen: "30" },
        },
        {
          hash: `#la=de&${METHOD.slice(1)}&${EIGHT_RAMPS}&pk=flow`,
          says: [
            /^Nicht alles aus diesem Link wurde übernommen\. /,
            /Ofenprogramm über der Zeit: Rampe 7, Rampe 8 nicht übernommen; die Seite hat Platz für 6\./,
            /Ofenprogramm über der Zeit, Konstant: „flow“ wird nicht verstanden; die Seite zeigt „die Vorgabe“\./,
          ],
          shows: { lang: "de", prKeep: "" },
          ramps: 6,
        },
        // Taken whole: no note, whatever the link holds.
        {
          hash: `${METHOD}&g=3&u=psi&${EIGHT_RAMPS.replace(/,1:120:0,1:130:0$/, "")}&pk=f&sm=1.5&su=diameter&tl=15&tg=4&tp=150&tk=flow&la=de&sp=comma`,
          says: [/^$/],
          shows: { prKeep: "f", prUnknown: "diameter", trGas: "4", trSet: "tp", trKeep: "flow" },
          ramps: 6,
        },
      ];
      await h.withPage({}, async ({ page }) => {
        for (const c of links) {
          await h.reopen(page, c.hash);
          const said = await note(page);
          for (const fragment of c.says) assert.match(said, fragment, c.hash);
          assert.deepEqual(
            await values(page, Object.keys(c.shows)),
            c.shows,
            `${c.hash}: the fields`,
          );
          if (c.ramps !== undefined)
            assert.equal((await page.$$("#prRamps .ramp")).length, c.ramps, c.hash);
          assert.equal(
            await page.$eval("#link-dismiss", (el) => el.hidden),
            said === "",
            `${c.hash}: the dismiss button is there with a note only`,
          );
        }
      });
    },

    // The note is text, never markup from the link; it follows the
    // language, goes when dismissed and when a clean link opens.
    async linkNoteLife() {
      const hash = "#l=30&tg=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E&tk=%7Bshown%7D%24%26";
      await h.withPage({ hash }, async ({ page }) => {
        const region = () =>
          page.$eval("#link-why", (el) => [
            el.getAttribute("role"),
            el.children.length,
            el.textContent,
          ]);
        const [role, children, said] = await region();
        assert.equal(role, "status");
        assert.equal(children, 0, "no elements in the note");
        assert.match(said, /New carrier gas: “<img src=x onerror=alert\(1\)>” is not understood/);
        assert.match(said, /The new method keeps: “\{shown\}\$&” is not understood/);
        assert.equal(await page.evaluate(() => document.images.length), 0);
        // In the language chosen.
        await page.select("#lang", "de");
        assert.match(
          await note(page),
          /^Nicht alles aus diesem Link wurde übernommen\. Neues Träger-Gas: „<img/,
        );
        // Dismissed: gone, and the focus goes on to the calculator.
        await page.click("#link-dismiss");
        assert.equal(await note(page), "");
        assert.equal(await page.$eval("#link-dismiss", (el) => el.hidden), true);
        assert.equal(await page.evaluate(() => document.activeElement.id), "edLen");
        // Another link with a fault in the same tab, then a clean one.
        await page.evaluate(() => {
          location.hash = "#l=40&pk=flow";
        });
        await page.waitForFunction(() => document.getElementById("link-why").textContent !== "");
        assert.match(await note(page), /Ofenprogramm über der Zeit, Konstant: „flow“/);
        await page.evaluate(() => {
          location.hash = "#l=50";
        });
        await page.waitForFunction(() => document.getElementById("edLen").value === "50");
        assert.equal(await note(page), "");
      });
    },

    // The language, the separator and the solved column survive a reload,
    // come back from the link, and open with it in another browser; the
    // translation keeps its set point through a new separator.
    async linkSettings() {
      const settings = ["lang", "sep", "prMeasured", "prUnknown", "edDmr", "trSet", "trValue"];
      let hash;
      let shown;
      await h.withPage({ hash: "#tp=150" }, async ({ page }) => {
        assert.doesNotMatch(await page.evaluate(() => location.hash), /la=|sp=|sm=|su=/);
        await page.select("#lang", "de");
        await page.select("#sep", ",");
        await h.typeInto(page, "prMeasured", "1,5");
        await page.select("#prUnknown", "diameter");
        hash = await page.evaluate(() => location.hash);
        assert.match(hash, /&la=de&sp=comma&/);
        assert.match(hash, /&sm=1\.5&su=diameter/);
        shown = await values(page, settings);
        assert.deepEqual(shown, {
          lang: "de",
          sep: ",",
          prMeasured: "1,5",
          prUnknown: "diameter",
          edDmr: "0,25",
          trSet: "tp",
          trValue: "150",
        });
        const solved = await page.$eval("#prSolved", (el) => el.textContent);
        assert.match(solved, /^Innendurchmesser: \d+,\d+ mm$/);
        await page.reload();
        await page.waitForSelector("body[data-ready]");
        assert.deepEqual(await values(page, settings), shown, "after a reload");
        assert.equal(await page.evaluate(() => location.hash), hash);
        assert.equal(await page.$eval("#prSolved", (el) => el.textContent), solved);
        assert.equal(await note(page), "");
      });
      // The link in an English browser opens German, with the comma.
      await h.withPage({ hash }, async ({ page }) => {
        assert.deepEqual(await values(page, settings), shown);
        assert.deepEqual(
          await page.evaluate(() => [
            document.documentElement.lang,
            document.querySelector('label[for="edLen"]').textContent,
          ]),
          ["de", "Länge, m"],
        );
        assert.equal(await page.evaluate(() => location.hash), hash);
      });
    },
  };
};
