// The translation tool's cases: the page's translation against tessaron-calc
// translate, its link, the solute file's predictions against tessaron-calc
// predict, and the panel's accessibility.
"use strict";

const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const EXAMPLE = path.join(__dirname, "..", "..", "docs", "examples", "n-alkanes.csv");
// The calculator's method of every case, and the same on the command line.
const METHOD = "#l=30&t=60&f=1.2";
const METHOD_ARGS = ["--length", "30", "--temperature", "60", "--flow", "1.2"];
// The program tool's film and oven program of the cases that predict, as
// tessaron-calc's options.
const PROGRAM = [
  ["--film", "0.25"],
  ["--oven", "40:1,10:300:5"],
];

// Each translation: the link's keys and the options they stand for.
const TRANSLATIONS = [
  {
    keys: "tl=15&td=0.18&tsg=2&rt=5;12.5",
    args: ["--to-length", "15", "--to-diameter", "0.18", "--speed-gain", "2"],
    times: ["--retention-times", "5,12.5"],
  },
  { keys: "td=0.18&tp=150", args: ["--to-diameter", "0.18", "--to-pressure", "150"] },
  { keys: "tl=20&tf=0.8", args: ["--to-length", "20", "--to-flow", "0.8"] },
  { keys: "tv=40", args: ["--to-velocity", "40"] },
  // The program tool's method in time, whose row interval translate does
  // not take.
  {
    method: "#l=30&f=1.2&fi=0.25&op=50:1,10:300:5&pk=f&ev=5",
    methodArgs: ["--length", "30", "--flow", "1.2", "--film", "0.25", "--oven", "50:1,10:300:5"],
    keys: "tl=15&td=0.18&tfi=0.18&tsg=2",
    args: ["--to-length", "15", "--to-diameter", "0.18", "--to-film", "0.18", "--speed-gain", "2"],
  },
  { keys: "tl=15&ttm=0.5", args: ["--to-length", "15", "--to-hold-up-time", "0.5"] },
  { keys: "tg=4&tsg=1.5", args: ["--to-gas", "hydrogen", "--speed-gain", "1.5"] },
  { keys: "to=vac&tl=10", args: ["--to-outlet", "vacuum", "--to-length", "10"] },
  { keys: "to=90.5&td=0.32", args: ["--to-outlet", "90.5", "--to-diameter", "0.32"] },
  { keys: "tfi=0.5&td=0.18", args: ["--to-film", "0.5", "--to-diameter", "0.18"] },
  { keys: "td=0.18&tk=flow", args: ["--to-diameter", "0.18", "--to-keep", "flow"] },
];

// The example file with a compound that elutes after the program's end, in
// a folder of its own: [folder, file name].
const LATE = "Later,450,80,100,SLB-5ms,250\n";
function soluteFolder() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tessaron-solutes-"));
  fs.writeFileSync(path.join(dir, "n-alkanes.csv"), fs.readFileSync(EXAMPLE, "utf8") + LATE);
  return dir;
}

// The controls that tessaron-calc's notes name by their options, as the
// page's notes name them.
const PAGE_CONTROLS = [
  ["--viscosity reference", "the viscosity model \u201creference correlations\u201d"],
  ["a column without a film (--to-film 0)", "a column without a film"],
  ["--to-keep", "a kept quantity of its own"],
];

// tessaron-calc's output and standard error lines for `args`; the notes
// with the page's names of the controls they name.
function calc(calcTool, args, cwd) {
  const run = spawnSync(calcTool, [...args, "--viscosity", "compatible"], {
    encoding: "utf8",
    cwd,
  });
  const notes = run.stderr
    .split("\n")
    .filter(Boolean)
    .map((line) =>
      PAGE_CONTROLS.reduce(
        (text, [option, control]) => text.replace(option, control),
        line.replace(/^tessaron-calc: /, ""),
      ),
    );
  return { out: run.stdout, notes, status: run.status };
}

// A JSON text of the page's engine is tessaron-calc's: the same text with
// the same numbers, which may differ in their last bits (WebAssembly's long
// double is not x87's).
const NUMBER = /-?\d+(\.\d+)?(e[-+]?\d+)?/g;
function sameJson(got, expected, what) {
  assert.equal(got.replace(NUMBER, "#"), expected.replace(NUMBER, "#"), what);
  const [a, b] = [got, expected].map((text) => text.match(NUMBER).map(Number));
  a.forEach((x, i) =>
    assert.ok(Math.abs(x - b[i]) <= 1e-12 * Math.max(1, Math.abs(b[i])), `${what}: ${x} ${b[i]}`),
  );
}

// A table's lines of text as cells: columns apart by two spaces or more.
const cellsOf = (lines) => lines.map((line) => line.trim().split(/ {2,}/));

// The cells of a table on the page, header rows first.
// The cells of the table of `id`, or of the tables `id` selects when it is a
// selector.
function tableCells(page, id) {
  return page.$$eval(/^\w+$/.test(id) ? `#${id} tr` : `${id} tr`, (trs) =>
    trs.map((tr) => [...tr.cells].map((cell) => cell.textContent)),
  );
}

module.exports = ({ withPage, reopen, typeInto, calcTool, waitForFile }) => ({
  // Each translation from a link: the table holds tessaron-calc translate's
  // texts, the speed gain, retention times and notes are its lines, the
  // JSON download is its --format json (sameJson), the CSV download and the
  // print sheet have the table, and the link the page writes opens the same
  // translation.
  async translateTable() {
    assert.ok(calcTool, "tessaron-calc of a native build");
    await withPage({}, async ({ page, downloads }) => {
      for (const c of TRANSLATIONS) {
        const args = ["translate", ...(c.methodArgs || METHOD_ARGS), ...c.args, ...(c.times || [])];
        const table = calc(calcTool, args);
        const json = calc(calcTool, [...args, "--format", "json"]);
        await reopen(page, `${c.method || METHOD}&${c.keys}`);
        assert.equal(await page.$eval("#tr-why", (el) => el.textContent), "", c.keys);
        const shown = await tableCells(page, "translateTable");
        const lines = table.out.split("\n");
        const rows = lines.slice(3, lines.indexOf("", 3));
        assert.equal(
          await page.$eval("#translateCaption", (el) => el.textContent),
          lines[0],
          c.keys,
        );
        assert.deepEqual(shown[0], ["", "Original", "Translated"]);
        // The CLI's columns start where its heads do.
        const [a, b] = ["Original", "Translated"].map((head) => lines[2].indexOf(head));
        assert.deepEqual(
          shown.slice(1),
          // The page writes the film's unit µm where the command line has um.
          rows.map((line) =>
            [line.slice(0, a), line.slice(a, b), line.slice(b)].map((x) =>
              x.trim().replace(/ um$/, " µm"),
            ),
          ),
          c.keys,
        );
        const gain = lines.find((line) => line.startsWith("Speed gain:"));
        assert.equal(await page.$eval("#trGainOut", (el) => el.textContent), gain, c.keys);
        const times = lines.find((line) => line.startsWith("Retention times (min): "));
        const pairs = times ? times.slice(23).split(", ") : [];
        assert.equal(
          await page.$eval("#trTimesOut", (el) => el.textContent),
          times ? `Retention times, min: ${pairs.join("; ").replace(/ -> /g, " → ")}` : "",
          c.keys,
        );
        assert.deepEqual(
          await page.$$eval("#trNotes li", (lis) => lis.map((li) => li.textContent)),
          table.notes,
          c.keys,
        );
        await page.click("#trJson");
        sameJson(
          (await waitForFile(downloads, "tessaron-translation.json")).toString("utf8"),
          json.out,
          c.keys,
        );
        // The link keeps every key, and opens the same.
        const hash = await page.evaluate(() => location.hash);
        for (const pair of c.keys.split("&"))
          assert.ok(hash.includes(pair.replace(";", "%3B")), `${pair} in ${hash}`);
        await reopen(page, hash);
        assert.deepEqual(await tableCells(page, "translateTable"), shown, `${c.keys} reopened`);
        assert.equal(await page.evaluate(() => location.hash), hash);
      }
      // The CSV of the last: the table's rows.
      await page.click("#trCsv");
      const csv = (await waitForFile(downloads, "tessaron-translation.csv")).toString("utf8");
      const rows = await tableCells(page, "translateTable");
      assert.equal(csv, "\uFEFF" + rows.map((r) => r.join(",")).join("\r\n") + "\r\n");
      // The print sheet: the table, the speed gain and the retention times.
      await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
      assert.deepEqual(await tableCells(page, '#sheetTools [data-tool="translation"]'), rows);
      assert.deepEqual(
        await page.$$eval('#sheetTools [data-tool="translation"] p', (ps) =>
          ps.map((p) => p.textContent),
        ),
        await page.$$eval("#trGainOut, #trTimesOut", (ps) => ps.map((p) => p.textContent)),
      );
      // What the engine refuses marks its field with the engine's reason: a
      // text that is no number (tessaron-calc's reason), an optimum without a
      // solute (no efficiency tool gives one; the page names that tool);
      // no target, no table.
      const refused = [
        ["tl=abc", "trLen", ["--to-length", "abc"]],
        ["td=0.18&topt=speed", "trSet", null],
      ];
      for (const [keys, id, args] of refused) {
        await reopen(page, `${METHOD}&${keys}`);
        const why = args
          ? calc(calcTool, ["translate", ...args]).notes[0]
          : "needs the solute's formula or D1 under Plate height and optimum velocity";
        assert.deepEqual(
          await page.$eval(`#${id}`, (el) => [
            el.getAttribute("aria-invalid"),
            document.getElementById(el.getAttribute("aria-describedby")).textContent,
          ]),
          ["true", why.replace(/^--to-[a-z]+: /, "")],
          keys,
        );
        assert.match(await page.evaluate(() => location.hash), new RegExp(`&${keys}$`));
      }
      await reopen(page, METHOD);
      assert.equal(await page.$eval("#trOut", (el) => el.hidden), true);
    });
    // Typed on a German page: a decimal comma in the field, points in the link.
    await withPage({ lang: "de-DE", locale: "de_DE.UTF-8" }, async ({ page }) => {
      await typeInto(page, "trDmr", "0,18");
      await typeInto(page, "trTimes", "5,5; 10");
      await page.select("#trSet", "tv");
      await typeInto(page, "trValue", "40,5");
      const hash = await page.evaluate(() => location.hash);
      assert.match(hash, /&td=0\.18&tv=40\.5&rt=5\.5%3B10/);
      await reopen(page, hash);
      assert.deepEqual(
        await page.evaluate(() =>
          ["trDmr", "trValue", "trTimes"].map((id) => document.getElementById(id).value),
        ),
        ["0,18", "40,5", "5,5; 10"],
      );
    });
  },

  // A solute file picked from the disk: the original method's predicted
  // retention times are tessaron-calc predict's, one stick each; with a
  // translation both chromatograms and the side-by-side table are
  // tessaron-calc translate --solutes's; a file with unreadable lines shows
  // their reasons and predicts nothing.
  async soluteFile() {
    assert.ok(calcTool, "tessaron-calc of a native build");
    const programArgs = PROGRAM.flat();
    const base = ["--length", "30", "--flow", "1.2", ...programArgs];
    const dir = soluteFolder();
    const bad = path.join(dir, "bad.csv");
    fs.writeFileSync(bad, "Name,Tchar,thetachar,dCp\nA,100,30,60\nB,abc,30,60\nC,100,-1,60\n");
    const predicted = JSON.parse(
      calc(calcTool, ["predict", ...base, "--solutes", "n-alkanes.csv", "--format", "json"], dir)
        .out,
    );
    const predict = calc(calcTool, ["predict", ...base, "--solutes", "n-alkanes.csv"], dir);
    const predictTable = predict.out.split("\n").filter(Boolean).slice(-predicted.length);
    const target = ["--to-length", "15", "--to-diameter", "0.18", "--to-film", "0.18"];
    const both = (format) =>
      calc(
        calcTool,
        ["translate", ...base, ...target, "--solutes", "n-alkanes.csv", ...format],
        dir,
      ).out;
    // Each chromatogram's sticks: the x of each, from the paths that draw
    // them (the dashed last).
    const sticks = (page, where) =>
      page.$$eval(`${where} svg`, (svgs) =>
        svgs.map((svg) =>
          [...svg.querySelectorAll("path.stick")].flatMap((p) =>
            [...p.getAttribute("d").matchAll(/M([\d.]+)/g)].map((m) => Number(m[1])),
          ),
        ),
      );
    // The program tool gives the film and the oven program.
    const hash = "#l=30&f=1.2&fi=0.25&op=40:1,10:300:5&pk=f";
    await withPage({ hash }, async ({ page, downloads }) => {
      const input = await page.$("#trSolutes");
      await input.uploadFile(path.join(dir, "n-alkanes.csv"));
      await page.waitForSelector("#trPredictTable");
      const rows = await tableCells(page, "trPredictTable");
      assert.equal(rows.length, predicted.length + 1, "a row per compound");
      assert.deepEqual(
        rows.slice(1).map((r) => r[0]),
        predicted.map((p) => p.name),
      );
      // The note's column is empty where a compound elutes in the program.
      const filled = (cells) => cells.slice(1).map((r) => r.filter(Boolean));
      assert.deepEqual(filled(rows), cellsOf(predictTable));
      assert.equal(rows[predicted.length].at(-1), "after the program");
      assert.deepEqual(
        await page.$$eval("#trPredict .notes li", (lis) => lis.map((li) => li.textContent)),
        predict.notes,
      );
      // The original's goes under the program tool's plot.
      const under = "#programChromatogram";
      assert.equal(
        await page.$eval(`${under} path.beyond`, (p) => p.getAttribute("d").split("M").length - 1),
        1,
        "dashed",
      );
      assert.deepEqual(await sticks(page, "#trChromOwn"), []);
      let drawn = await sticks(page, under);
      assert.equal(drawn.length, 1);
      assert.equal(drawn[0].length, predicted.length, "a stick per compound");
      assert.deepEqual(
        [...drawn[0]].sort((a, b) => a - b),
        drawn[0],
        "in the order they elute",
      );

      // With a translation: both, original above translated.
      await typeInto(page, "trLen", "15");
      await typeInto(page, "trDmr", "0.18");
      await typeInto(page, "trFilm", "0.18");
      await page.waitForSelector("#trBothTable");
      drawn = await sticks(page, "#trChromOwn");
      assert.deepEqual(
        drawn.map((d) => d.length),
        [predicted.length, predicted.length],
      );
      const text = both([]).split("\n").filter(Boolean);
      assert.deepEqual(
        filled(await tableCells(page, "trBothTable")),
        cellsOf(text.slice(-predicted.length)),
      );
      await page.click("#trJson");
      sameJson(
        (await waitForFile(downloads, "tessaron-translation.json")).toString("utf8"),
        both(["--format", "json"]),
        "with solutes",
      );

      assert.deepEqual(
        (await sticks(page, under)).map((d) => d.length),
        [predicted.length],
      );

      // Unreadable lines: their reasons, as tessaron-calc gives them, and
      // no prediction; the method's own notes are not the file's.
      await input.uploadFile(bad);
      await page.waitForFunction(() => !document.getElementById("trPredictTable"));
      const reasons = calc(
        calcTool,
        ["predict", ...base, "--solutes", "bad.csv"],
        dir,
      ).notes.filter((line) => line.startsWith("bad.csv:"));
      assert.ok(reasons.length >= 2, reasons.join("\n"));
      assert.deepEqual(
        await page.$$eval("#trSolutes-why li", (lis) => lis.map((li) => li.textContent)),
        reasons,
      );
      for (const where of ["#trChromOwn", "#programChromatogram"])
        assert.deepEqual(await sticks(page, where), [], where);
      // The file is in no link.
      assert.doesNotMatch(await page.evaluate(() => location.hash), /csv/);
    });
    fs.rmSync(dir, { recursive: true, force: true });
  },

  // The solute picker's help, in use: the n-alkanes built in predict what
  // the README's example prints, the template downloads as the file the
  // README shows, a German spreadsheet's file is read, a file in kelvin is
  // warned of, in the page's language, and a fault of another field is not
  // repeated under the picker.
  async soluteForms() {
    assert.ok(calcTool, "tessaron-calc of a native build");
    const docs = path.dirname(EXAMPLE);
    // The README's example, on the page with the reference viscosity.
    const args = "-l 30 -d 0.25 --film 0.25 --flow 1.2 --outlet vacuum --oven 40:2,10:160:1";
    const readme = (file) =>
      spawnSync(calcTool, ["predict", "--solutes", file, ...args.split(" ")], {
        encoding: "utf8",
        cwd: docs,
      });
    const hash = "#l=30&d=0.25&f=1.2&o=vac&vm=ref&fi=0.25&op=40:2,10:160:1&pk=f";
    const example = readme("n-alkanes.csv").stdout.split("\n").filter(Boolean).slice(-9);
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tessaron-solutes-"));
    const rows = fs
      .readFileSync(EXAMPLE, "utf8")
      .split("\n")
      .filter((line) => line && !line.startsWith("#"));
    const cells = (line) => line.split(",");
    // The form a spreadsheet set to German saves, and the file in kelvin.
    const german = rows.map((line) => cells(line).join(";").replace(/\./g, ","));
    fs.writeFileSync(path.join(dir, "tabelle.csv"), "\uFEFF" + german.join("\r\n") + "\r\n");
    const kelvin = rows.map((line, i) =>
      i === 0
        ? line
        : cells(line)
            .map((cell, j) => (j === 1 ? (Number(cell) + 273.15).toFixed(3) : cell))
            .join(","),
    );
    fs.writeFileSync(path.join(dir, "kelvin.csv"), kelvin.join("\n") + "\n");
    fs.writeFileSync(path.join(dir, "bad.csv"), "Name,Tchar,thetachar,dCp\nA,abc,30,60\n");
    const under = (page) =>
      page.$$eval("#trSolutes-why li", (lis) => lis.map((li) => li.textContent));
    const upload = async (page, name) => {
      await (await page.$("#trSolutes")).uploadFile(path.join(dir, name));
      await page.waitForFunction(
        () => document.getElementById("trAlkanes").getAttribute("aria-pressed") === "false",
      );
    };

    await withPage({ hash }, async ({ page, downloads }) => {
      assert.match(
        await page.$eval("#trSolutes-help", (el) => el.textContent),
        /Tchar \(the characteristic temperature, °C; a header “Tchar \(K\)” takes kelvin\)/,
      );
      await page.click("#trAlkanes");
      await page.waitForSelector("#trPredictTable");
      assert.equal(await page.$eval("#trAlkanes", (el) => el.getAttribute("aria-pressed")), "true");
      const filled = (table) => table.slice(1).map((r) => r.filter(Boolean));
      assert.deepEqual(filled(await tableCells(page, "trPredictTable")), cellsOf(example));
      assert.deepEqual(await under(page), []);

      await page.click("#trTemplate");
      const template = fs.readFileSync(path.join(docs, "solutes-template.csv"));
      assert.ok((await waitForFile(downloads, "solutes-template.csv")).equals(template));

      // A file in kelvin: predicted as °C, with tessaron-calc's warning.
      await upload(page, "kelvin.csv");
      const warned = readme(path.join(dir, "kelvin.csv")).stderr;
      assert.match(warned, /^tessaron-calc: warning: every Tchar /);
      await page.waitForFunction(() => document.querySelector("#trSolutes-why li"));
      assert.deepEqual(await under(page), [warned.trim().replace(/^tessaron-calc: /, "")]);
      await page.waitForSelector("#trPredictTable");

      // A fault of the oven program marks its own field, not the picker.
      await typeInto(page, "prRate1", "0");
      assert.equal(await page.$eval("#prRate1", (el) => el.getAttribute("aria-invalid")), "true");
      await page.waitForFunction(() => !document.getElementById("trPredictTable"));
      assert.deepEqual(await under(page), []);
    });

    const de = { hash, lang: "de-DE", locale: "de_DE.UTF-8" };
    await withPage(de, async ({ page }) => {
      await page.click("#trAlkanes");
      await page.waitForSelector("#trPredictTable");
      const builtIn = await tableCells(page, "trPredictTable");
      assert.deepEqual(
        builtIn.slice(1).map((r) => r.filter(Boolean)),
        cellsOf(example).map((r) =>
          r.map((cell) => cell.replace(".", ",").replace("after the program", "nach dem Programm")),
        ),
      );
      await upload(page, "tabelle.csv");
      await page.waitForFunction(
        (first) => document.querySelector("#trPredictTable tbody td")?.textContent === first,
        {},
        builtIn[1][0],
      );
      assert.deepEqual(await tableCells(page, "trPredictTable"), builtIn);
      assert.deepEqual(await under(page), []);
      await upload(page, "kelvin.csv");
      await page.waitForFunction(() => document.querySelector("#trSolutes-why li"));
      assert.match((await under(page))[0], /^Warnung: jedes Tchar der Substanzdatei .*317,871/);
      await upload(page, "bad.csv");
      await page.waitForFunction(() => !document.getElementById("trPredictTable"));
      assert.deepEqual(await under(page), ["bad.csv:2: Tchar: „abc“ ist keine Zahl"]);
    });
    fs.rmSync(dir, { recursive: true, force: true });
  },

  // A long solute file: each predicted table shows its first 100 rows and
  // says how many there are, the button shows them all, in tessaron-calc's
  // order, and another file is shown short again.
  async longSoluteFile() {
    assert.ok(calcTool, "tessaron-calc of a native build");
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tessaron-long-"));
    const [head, ...alkanes] = fs
      .readFileSync(EXAMPLE, "utf8")
      .split("\n")
      .filter((line) => line && !line.startsWith("#"));
    const lines = [head];
    for (let i = 0; i < 250; i++) {
      const cells = alkanes[i % alkanes.length].split(",");
      cells[0] = `S${String(i).padStart(3, "0")}`;
      cells[1] = (Number(cells[1]) + (i % 50) * 0.5).toFixed(2);
      lines.push(cells.join(","));
    }
    const file = path.join(dir, "long.csv");
    fs.writeFileSync(file, lines.join("\n") + "\n");
    const args = ["--length", "30", "--flow", "1.2", "--film", "0.25", "--oven", "40:1,10:300:5"];
    const names = calc(calcTool, ["predict", "--solutes", file, ...args, "--format", "csv"])
      .out.split("\n")
      .slice(1)
      .filter(Boolean)
      .map((line) => line.split(",")[0]);
    const hash = "#l=30&f=1.2&fi=0.25&op=40:1,10:300:5&pk=f&tl=15&td=0.18&tfi=0.18&tsg=2";
    await withPage({ hash }, async ({ page }) => {
      const bodyRows = (id) =>
        page.$$eval(`#${id} tbody tr`, (trs) => trs.map((tr) => tr.cells[0].textContent));
      const more = (id) => page.$eval(`#${id}More`, (p) => p.textContent);
      await (await page.$("#trSolutes")).uploadFile(file);
      await page.waitForSelector("#trBothTableMore");
      for (const id of ["trPredictTable", "trBothTable"]) {
        assert.deepEqual(await bodyRows(id), names.slice(0, 100), id);
        assert.equal(await more(id), "The first 100 of 250 rows. Show all rows");
      }
      await page.click("#trPredictTableMore button");
      await page.waitForFunction(() => !document.getElementById("trPredictTableMore"));
      assert.deepEqual(await bodyRows("trPredictTable"), names);
      assert.equal((await bodyRows("trBothTable")).length, 100);
      // Whole until another file is picked.
      await typeInto(page, "trLen", "20");
      await page.waitForFunction(
        () => document.querySelectorAll("#trPredictTable tbody tr").length === 250,
      );
      await page.click("#trAlkanes");
      await page.waitForFunction(() => !document.getElementById("trBothTableMore"));
      await (await page.$("#trSolutes")).uploadFile(file);
      await page.waitForSelector("#trPredictTableMore");
    });
    fs.rmSync(dir, { recursive: true, force: true });
  },

  // The translation rests on the program tool's oven program and nothing
  // else of it: an unreadable row interval leaves it as it is, an oven
  // program with a field that cannot be read withholds it and says which.
  // The German page's translation is German with decimal commas: the
  // table's rows and sides, its caption, the speed gain, the retention
  // times, the CSV download and the predicted tables' heads. A step the
  // method refuses names the page's field, not an option.
  // At 390 px the strings to type into the instrument break between the
  // program's steps, never inside a number, in either notation.
  async instrumentSteps() {
    const hash =
      "#l=30&f=1.2&fi=0.25&op=40:1.5,10.5:120:2.5,7.5:200:3.5,12.5:300:5.5&pk=f" +
      "&tl=15&td=0.18&tfi=0.18";
    const viewport = { width: 390, height: 800 };
    for (const lang of [{}, { lang: "de-DE", locale: "de_DE.UTF-8" }]) {
      await withPage({ hash, viewport, ...lang }, async ({ page }) => {
        await page.waitForSelector("#trInstrumentList dd .step");
        const seen = await page.$$eval("#trInstrumentList dd", (dds) =>
          dds.map((dd) => ({
            text: dd.textContent,
            lines: new Set([...dd.getClientRects()].map((r) => Math.round(r.top))).size,
            steps: [...dd.querySelectorAll(".step")].map((s) => s.getClientRects().length),
          })),
        );
        const oven = seen[0];
        assert.equal(oven.steps.length, 4, oven.text);
        assert.ok(
          oven.steps.every((rects) => rects === 1),
          `${oven.text}: a step broken`,
        );
        const rows = await tableCells(page, "translateTable");
        assert.equal(oven.text, rows.find((r) => /^(Oven program|Ofenprogramm)$/.test(r[0]))[2]);
      });
    }
  },

  async translationGerman() {
    const dir = soluteFolder();
    const hash = "#l=30&f=1.2&fi=0.25&op=40:1,10:300:5&pk=f&tl=15&td=0.18&tfi=0.18&rt=8.4%3B11.2";
    const de = { lang: "de-DE", locale: "de_DE.UTF-8" };
    await withPage({ hash, ...de }, async ({ page, downloads }) => {
      const text = (id) => page.$eval(`#${id}`, (el) => el.textContent);
      assert.equal(await page.$eval("#trTimes", (el) => el.value), "8,4; 11,2");
      assert.equal(
        await text("translateCaption"),
        "Bei der ersten Temperatur des Programms, 40 °C:",
      );
      const rows = await tableCells(page, "translateTable");
      assert.deepEqual(rows[0], ["", "Ursprünglich", "Übertragen"]);
      const byTitle = Object.fromEntries(rows.slice(1).map(([title, ...cells]) => [title, cells]));
      assert.deepEqual(byTitle["Säule"], ["30 m x 0,25 mm x 0,25 µm", "15 m x 0,18 mm x 0,18 µm"]);
      assert.deepEqual(byTitle["Ofenprogramm"][0], "40:1; 10:300:5");
      assert.equal(byTitle["Regelung"][0], "konstanter Fluss");
      assert.match(byTitle["Ausgang"][0], /^Atmosphäre \(101,325 kPa absolut\)$/);
      assert.match(byTitle["Eingangsdruck"][0], /^\d+,\d+ kPa Überdruck$/);
      for (const cells of Object.values(byTitle))
        for (const cell of cells) assert.doesNotMatch(cell, /\d\.\d/, cell);
      assert.match(await text("trGainOut"), /^Geschwindigkeitsgewinn: \d+,\d+/);
      assert.match(
        await text("trTimesOut"),
        /^Retentionszeiten, min: 8,4 → \d+,\d+; 11,2 → \d+,\d+$/,
      );
      assert.deepEqual(
        await page.$$eval("#trInstrumentList dt", (dts) => dts.map((dt) => dt.textContent)),
        ["Ofenprogramm", "Regelung", "Druckprogramm"],
      );
      for (const note of await page.$$eval("#trNotes li", (lis) => lis.map((li) => li.textContent)))
        assert.match(note, /^(Warnung|Hinweis): /, note);
      await page.click("#trCsv");
      const csv = (await waitForFile(downloads, "tessaron-translation.csv")).toString("utf8");
      const lines = csv.slice(1).split("\r\n");
      assert.equal(lines[0], ";Ursprünglich;Übertragen");
      assert.equal(lines[1], "Säule;30 m x 0,25 mm x 0,25 µm;15 m x 0,18 mm x 0,18 µm");

      // The predicted tables' heads and notes.
      await (await page.$("#trSolutes")).uploadFile(path.join(dir, "n-alkanes.csv"));
      await page.waitForSelector("#trBothTable");
      const [original] = await tableCells(page, "trPredictTable");
      assert.deepEqual(original.slice(0, 4), [
        "Substanz",
        "Retentionszeit, min",
        "Elutionstemperatur, °C",
        "k bei der Elution",
      ]);
      assert.equal(original[4], "k am Start, bei 40,0 °C");
      const both = await tableCells(page, "trBothTable");
      assert.deepEqual(both[0].slice(0, 4), [
        "Substanz",
        "Ursprünglich, min",
        "Übertragen, min",
        "Ursprünglich / G, min",
      ]);
      assert.equal(both.at(-1).at(-1), "nach dem Programm");
    });
    // A ramp the method refuses: the translation names the page's field.
    for (const [lang, field] of [
      [{}, "Oven program: "],
      [de, "Ofenprogramm: "],
    ]) {
      await withPage(
        { hash: "#l=30&f=1.2&fi=0.25&op=40:1,0:300:5&pk=f&tl=15", ...lang },
        async ({ page }) => {
          const why = await page.$eval("#tr-why", (el) => el.textContent);
          assert.ok(why.startsWith(field), why);
          assert.doesNotMatch(why, /--/);
        },
      );
    }
  },

  async translationProgram() {
    const method = "#l=30&f=1.2&fi=0.25&op=50:1,10:300:5&pk=f&tl=15&td=0.18";
    const shown = (page) =>
      page.evaluate(() => ({
        why: document.getElementById("tr-why").textContent,
        none: document.getElementById("trNone").hidden,
        out: document.getElementById("trOut").hidden,
        cells: [...document.querySelectorAll("#translateTable tbody tr")].map((tr) =>
          [...tr.cells].map((cell) => cell.textContent).join(" | "),
        ),
      }));
    await withPage({ hash: method }, async ({ page }) => {
      const whole = await shown(page);
      assert.deepEqual([whole.why, whole.out], ["", false]);
      assert.ok(
        whole.cells.some((row) => row.startsWith("Oven program | 50:1,10:300:5 | ")),
        whole.cells.join("\n"),
      );
      await typeInto(page, "prEvery", "abc");
      assert.equal(await page.$eval("#prEvery", (el) => el.getAttribute("aria-invalid")), "true");
      assert.deepEqual(await shown(page), whole, "a row interval is no part of a translation");
      const incomplete = [
        ["prTo1", "", "Ramp 1, Final temperature, \u00b0C"],
        ["prRate1", "1x", "Ramp 1, Rate, \u00b0C/min"],
        ["prH0", "", "Initial hold, min"],
      ];
      for (const [id, text, label] of incomplete) {
        await reopen(page, method);
        await typeInto(page, id, text);
        const { why, none, out } = await shown(page);
        assert.deepEqual(
          { why, none, out },
          { why: `Waits for \u201c${label}\u201d.`, none: true, out: true },
          `${id} ${text}`,
        );
      }
    });
  },

  // Retention times are separated by ";" or spaces: a decimal comma on a
  // page whose separator is the point is no number there, and is marked,
  // from the field and from a link, with no retention times translated; a
  // German page takes its decimal commas.
  async retentionTimes() {
    assert.ok(calcTool, "tessaron-calc of a native build");
    const method = `${METHOD}&tl=15&td=0.18`;
    const args = ["translate", ...METHOD_ARGS, "--to-length", "15", "--to-diameter", "0.18"];
    // tessaron-calc's retention times of `times` as the English page shows them.
    const expected = (times, label = "Retention times, min") => {
      const line = calc(calcTool, [...args, "--retention-times", times])
        .out.split("\n")
        .find((l) => l.startsWith("Retention times (min): "));
      const pairs = line.slice(23).replace(/ -> /g, " \u2192 ").split(", ");
      return `${label}: ${pairs.join("; ")}`;
    };
    const state = (page) =>
      page.$eval("#trTimes", (el) => [
        el.getAttribute("aria-invalid"),
        document.getElementById("trTimes-why").textContent,
        document.getElementById("trTimesOut").textContent,
        document.getElementById("trOut").hidden,
      ]);
    const unread = (text) => [
      "true",
      `\u201c${text}\u201d is not a number with the decimal separator \u201c.\u201d`,
      "",
      false,
    ];
    await withPage({ hash: `${method}&rt=1%2C5` }, async ({ page }) => {
      assert.deepEqual(await state(page), unread("1,5"), "from a link");
      await typeInto(page, "trTimes", "8,4");
      assert.deepEqual(await state(page), unread("8,4"), "typed");
      assert.match(await page.evaluate(() => location.hash), /&rt=8,4$/);
      await typeInto(page, "trTimes", "8.4; 11.2");
      assert.deepEqual(await state(page), [null, "", expected("8.4,11.2"), false]);
    });
    const german = { lang: "de-DE", locale: "de_DE.UTF-8", hash: method };
    await withPage(german, async ({ page }) => {
      await typeInto(page, "trTimes", "8,4; 11,2");
      // Both times translated, with the page's decimal comma.
      const [marked, why, times] = await state(page);
      assert.deepEqual([marked, why], [null, ""]);
      assert.equal(
        times,
        expected("8.4,11.2", "Retentionszeiten, min").replace(/(\d)\.(\d)/g, "$1,$2"),
      );
      assert.match(await page.evaluate(() => location.hash), /&rt=8\.4%3B11\.2$/);
    });
  },

  // The panel with a translation and its chromatograms: axe-core finds
  // nothing, in either scheme, at a phone's width in German with nothing
  // scrolling sideways; its controls are reached with Tab in their order.
  async translationAccess() {
    const source = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
    // The program tool gives the film and the oven program.
    const hash = "#l=30&f=1.2&fi=0.25&op=40:1,10:300:5&pk=f&tl=15&td=0.18&tfi=0.5&tsg=2&rt=5;10";
    const audit = async (page, state) => {
      await page.$eval("#trLen", (el) => el.dispatchEvent(new Event("input")));
      await (await page.$("#trSolutes")).uploadFile(path.join(dir, "n-alkanes.csv"));
      await page.waitForSelector("#trBothTable");
      await page.evaluate(source);
      const found = await page.evaluate(async () =>
        (await window.axe.run(document)).violations.map(
          (v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(" ")).join(", ")})`,
        ),
      );
      assert.deepEqual(found, [], state);
    };
    const dir = soluteFolder();
    await withPage({ hash }, async ({ page }) => {
      await audit(page, "a translation with its chromatograms");
      await page.focus("#trLen");
      const order = [];
      for (let i = 0; i < 12; i++) {
        order.push(await page.evaluate(() => document.activeElement.id));
        await page.keyboard.press("Tab");
      }
      assert.deepEqual(order, [
        "trLen",
        "trDmr",
        "trFilm",
        "trGas",
        "trOutlet",
        "trSet",
        "trValue",
        "trKeep",
        "trTimes",
        "trBox",
        "trJson",
        "trCsv",
      ]);
    });
    await withPage({ hash, scheme: "dark" }, async ({ page }) => {
      await audit(page, "the dark scheme");
    });
    const phone = {
      hash,
      lang: "de-DE",
      locale: "de_DE.UTF-8",
      viewport: { width: 390, height: 800 },
    };
    await withPage(phone, async ({ page }) => {
      await audit(page, "German at a phone's width");
      assert.equal(
        await page.evaluate(
          () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
        ),
        0,
        "no sideways scrolling",
      );
    });
    fs.rmSync(dir, { recursive: true, force: true });
  },
});
