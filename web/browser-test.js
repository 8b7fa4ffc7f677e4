// The page's tests in a real browser: Debian's headless Chromium, driven by
// puppeteer-core, on the page opened from file://.
//
//   node browser-test.js PAGE CASE REPLAY_JS [NATIVE_BIN]
//
// PAGE is build-web/tessaron.html, CASE one of the cases below. The typing
// case compares the page with what the replay tool prints for the same
// keystrokes: the native tessaron-replay in NATIVE_BIN (build/bin) when it is
// there, else REPLAY_JS under node. The vacuum and oven cases compare with
// tessaron-calc from NATIVE_BIN; without it, with the texts it printed when
// the cases were written.
// Every case fails on a console error, an uncaught exception or any request
// other than the page itself.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const puppeteer = require("puppeteer-core");
const chromiumOptions = require("./chromium.js");

const [pagePath, caseName, replayJs, nativeBin] = process.argv.slice(2);
const native = (name) =>
  nativeBin && fs.existsSync(path.join(nativeBin, name)) ? path.join(nativeBin, name) : undefined;
const replayTool = native("tessaron-replay") || replayJs;
const calcTool = native("tessaron-calc");
const pageUrl = pathToFileURL(path.resolve(pagePath)).href;
const EDITS = [
  "edLen",
  "edDmr",
  "edTemp",
  "edPres",
  "edFlow",
  "edVel",
  "edSplt",
  "edRate",
  "edTime",
];

async function withPage(options, run) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tessaron-chromium-"));
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "tessaron-downloads-"));
  const browser = await puppeteer.launch(
    chromiumOptions(profile, options.lang || "en-US", options.locale || "en_US.UTF-8"),
  );
  const problems = [];
  try {
    const page = await browser.newPage();
    if (options.viewport) await page.setViewport(options.viewport);
    if (options.scheme) {
      await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: options.scheme }]);
    }
    if (options.lang) {
      await page.evaluateOnNewDocument((lang) => {
        Object.defineProperty(navigator, "language", { get: () => lang });
        Object.defineProperty(navigator, "languages", { get: () => [lang] });
      }, options.lang);
      await page.emulateTimezone("Europe/Berlin");
    }
    page.on("console", (msg) => {
      if (msg.type() === "error" || msg.type() === "warn")
        problems.push(`console ${msg.type()}: ${msg.text()}`);
    });
    page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
    page.on("dialog", async (dialog) => {
      problems.push(`dialog: ${dialog.message()}`);
      await dialog.dismiss();
    });
    page.on("request", (request) => {
      const url = request.url();
      if (!url.startsWith(pageUrl) && !url.startsWith("blob:")) problems.push(`request: ${url}`);
    });
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", {
      behavior: "allow",
      downloadPath: downloads,
      eventsEnabled: true,
    });
    await page.goto(pageUrl + (options.hash || ""));
    await page.waitForSelector("body[data-ready]");
    await run({ page, downloads, cdp, problems });
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(downloads, { recursive: true, force: true });
  }
  assert.deepEqual(problems, [], "no console errors, page errors or requests");
}

async function fields(page) {
  return page.evaluate((ids) => {
    const out = {};
    for (const id of ids) out[id] = document.getElementById(id).value;
    const gas = document.getElementById("cbGas");
    out.cbGas = gas.selectedOptions[0] ? gas.selectedOptions[0].textContent : "";
    out.rgUnit = (
      document.querySelector('input[name="rgUnit"]:checked') || { id: "rgUnit-" }
    ).id.slice(7);
    out.unused = ids
      .filter((id) => document.getElementById(id).getAttribute("aria-invalid") === "true")
      .join(" ");
    return out;
  }, EDITS);
}

// Everything the page shows of a method: the calculator's fields, the
// page's own fields, the marks and the oven program's table.
async function everything(page) {
  const shown = await fields(page);
  Object.assign(
    shown,
    await page.evaluate(() => {
      const out = {};
      for (const id of [
        "outletKPa",
        "ambientKPa",
        "viscosity",
        "ovFrom",
        "ovTo",
        "ovStep",
        "ovKeep",
      ]) {
        out[id] = document.getElementById(id).value;
      }
      out.outlet = document.querySelector('input[name="outlet"]:checked').value;
      out.marked = [...document.querySelectorAll('[aria-invalid="true"]')]
        .map((el) => el.id)
        .join(" ");
      out.oven = [...document.querySelectorAll("#ovenTable tbody tr")].map((tr) =>
        [...tr.cells].map((td) => td.textContent).join(" "),
      );
      return out;
    }),
  );
  return shown;
}

// Opens the page afresh with `hash` (a navigation, not a hash change).
async function reopen(page, hash) {
  await page.goto("about:blank");
  await page.goto(pageUrl + hash);
  await page.waitForSelector("body[data-ready]");
}

// Replaces an edit's text the way a user does: select all, then type, one
// key event after the other. Returns the texts the edit went through.
async function typeInto(page, id, text) {
  await page.click(`#${id}`, { clickCount: 3 });
  await page.keyboard.down("Control");
  await page.keyboard.press("a");
  await page.keyboard.up("Control");
  const steps = [];
  if (text === "") {
    await page.keyboard.press("Backspace");
    steps.push("");
  }
  for (let i = 0; i < text.length; i++) {
    await page.keyboard.type(text[i]);
    steps.push(text.slice(0, i + 1));
  }
  return steps.map((step) => `set ${id} ${step}`);
}

// The bytes of the download `name` once Chromium has it whole (it writes a
// .crdownload and renames it at the end); it is removed, so that the next
// wait sees the next download. A loaded machine can take seconds.
async function waitForFile(downloads, name) {
  const file = path.join(downloads, name);
  for (let i = 0; i < 300 && !fs.existsSync(file); i++)
    await new Promise((r) => setTimeout(r, 100));
  const bytes = fs.readFileSync(file);
  fs.rmSync(file);
  return bytes;
}

// Clicks the CSV button and returns the file's bytes.
async function downloadCsv(page, downloads) {
  const file = path.join(downloads, "tessaron-oven.csv");
  if (fs.existsSync(file)) fs.rmSync(file);
  await page.click("#csv");
  return waitForFile(downloads, "tessaron-oven.csv");
}

// What the replay tool shows after `lines`, as a map of control to text.
function replayShow(lines) {
  const script = path.join(
    fs.mkdtempSync(path.join(os.tmpdir(), "tessaron-replay-")),
    "keys.replay",
  );
  fs.writeFileSync(script, [...lines, "show", ""].join("\n"));
  const out = execFileSync(replayTool, [script], { encoding: "utf8" });
  const shown = {};
  for (const line of out.trim().split("\n")) {
    const eq = line.indexOf("=");
    shown[line.slice(0, eq)] = line.slice(eq + 1);
  }
  return shown;
}

const cases = {
  // The window's start-up values, nothing marked, the window's tab order.
  async startup() {
    await withPage({}, async ({ page }) => {
      assert.deepEqual(await fields(page), {
        edLen: "100",
        edDmr: "0.25",
        edTemp: "35",
        cbGas: "Helium",
        edPres: "350",
        edFlow: "2.63",
        edVel: "29.8",
        rgUnit: "kPa",
        edSplt: "0.0",
        edRate: "",
        edTime: "5.589",
        unused: "",
      });
      const order = [];
      await page.focus("#edLen");
      for (let i = 0; i < 10; i++) {
        order.push(await page.evaluate(() => document.activeElement.id));
        await page.keyboard.press("Tab");
      }
      assert.deepEqual(order, [
        "edLen",
        "edDmr",
        "edTemp",
        "cbGas",
        "edPres",
        "edFlow",
        "edVel",
        "rgUnit-kPa",
        "edSplt",
        "edRate",
      ]);
      const labelled = await page.evaluate(() =>
        [...document.querySelectorAll("#calc input, #calc select")]
          .filter((el) => !el.labels || el.labels.length === 0)
          .map((el) => el.id),
      );
      assert.deepEqual(labelled, [], "every control has a label");
      assert.equal(await page.$eval("#edTime", (el) => el.readOnly), true);
      // The pressure's name carries its unit, and follows it.
      assert.ok(await page.$('aria/Inlet pressure (gauge), kPa[role="textbox"]'));
      await page.click("#rgUnit-psi");
      assert.ok(await page.$('aria/Inlet pressure (gauge), psi[role="textbox"]'));
    });
  },

  // Keystrokes give the window's texts: the published example, then edits
  // compared with the replay tool fed the same keystrokes.
  async typing() {
    await withPage({}, async ({ page }) => {
      const lines = [];
      await page.click("#rgUnit-psi");
      lines.push("unit 1");
      lines.push(...(await typeInto(page, "edLen", "50")));
      lines.push(...(await typeInto(page, "edTemp", "100")));
      lines.push(...(await typeInto(page, "edPres", "32.3")));
      const published = await fields(page);
      assert.equal(published.edFlow, "1.87");
      assert.equal(published.edVel, "34.8");
      assert.equal(published.edTime, "2.397");
      lines.push(...(await typeInto(page, "edFlow", "1.2")));
      lines.push(...(await typeInto(page, "edRate", "50")));
      await page.select("#cbGas", "3");
      lines.push("gas 3");
      lines.push(...(await typeInto(page, "edDmr", "0.32")));
      lines.push(...(await typeInto(page, "edVel", "40")));
      lines.push(...(await typeInto(page, "edSplt", "25")));
      await page.click("#rgUnit-bar");
      lines.push("unit 2");
      const shown = await fields(page);
      const expected = replayShow(lines);
      const gasNames = {
        Hydrogen: "Wasserstoff",
        Nitrogen: "Azot",
        Argon: "Argon",
        Helium: "Helium",
      };
      shown.cbGas = gasNames[shown.cbGas];
      assert.deepEqual(shown, expected);
    });
  },

  // A text that is not used is marked with aria-invalid, a reason as the
  // field's description and a cue that is not the colour alone.
  // A number pasted with the blanks a spreadsheet or a web page brings along
  // (a tab, a line end, a no-break space) is taken as the number, as the
  // window's paste takes it, in the calculator and in a tool's field; typed
  // text stays as typed.
  async pasteTrims() {
    await withPage({}, async ({ page }) => {
      const paste = (id, text) =>
        page.$eval(
          `#${id}`,
          (el, pasted) => {
            el.focus();
            el.select();
            const data = new DataTransfer();
            data.setData("text/plain", pasted);
            el.dispatchEvent(
              new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }),
            );
            return [el.value, el.getAttribute("aria-invalid")];
          },
          text,
        );
      assert.deepEqual(await paste("edLen", "\t50\u00a0\r\n"), ["50", null]);
      assert.equal((await fields(page)).edLen, "50");
      assert.deepEqual(await paste("prFilm", "\u202f0.25\u2007"), ["0.25", null]);
      await typeInto(page, "edDmr", " 0.32");
      assert.equal(await page.$eval("#edDmr", (el) => el.value), " 0.32");
    });
  },

  async marks() {
    await withPage({}, async ({ page }) => {
      await typeInto(page, "edLen", "0");
      await typeInto(page, "edDmr", "abc");
      const state = await page.evaluate(() =>
        ["edLen", "edDmr", "edTemp"].map((id) => {
          const el = document.getElementById(id);
          const why = document.getElementById(el.getAttribute("aria-describedby"));
          return [
            el.getAttribute("aria-invalid"),
            why.textContent,
            getComputedStyle(el).borderStyle,
            getComputedStyle(why, "::before").content,
          ];
        }),
      );
      assert.equal(state[0][0], "true");
      assert.match(state[0][1], /no column/);
      assert.equal(state[0][2], "dashed");
      assert.notEqual(state[0][3], "none");
      assert.equal(state[1][0], "true");
      assert.match(state[1][1], /not a number/);
      assert.deepEqual(state[2].slice(0, 2), [null, ""]);
      await typeInto(page, "edLen", "30");
      assert.equal(await page.$eval("#edLen", (el) => el.getAttribute("aria-invalid")), null);
      // An inlet below absolute zero; its dependents are unknown, so empty.
      await typeInto(page, "edPres", "-300");
      const pres = await page.$eval("#edPres", (el) => [
        el.getAttribute("aria-invalid"),
        document.getElementById(el.getAttribute("aria-describedby")).textContent,
      ]);
      assert.equal(pres[0], "true");
      assert.match(pres[1], /no gas has this pressure/);
      const shown = await fields(page);
      assert.deepEqual([shown.edFlow, shown.edVel, shown.edTime], ["", "", ""]);
    });
  },

  // Under a German browser: German labels, the decimal comma, and the
  // override back to the point.
  async decimalComma() {
    await withPage({ lang: "de-DE", locale: "de_DE.UTF-8" }, async ({ page }) => {
      let shown = await fields(page);
      assert.equal(shown.edDmr, "0,25");
      assert.equal(shown.edFlow, "2,63");
      assert.equal(await page.$eval('label[for="edLen"]', (el) => el.textContent), "Länge, m");
      assert.equal(await page.$eval('label[for="cbGas"]', (el) => el.textContent), "Träger-Gas");
      await typeInto(page, "edLen", "30,5");
      shown = await fields(page);
      assert.equal(shown.unused, "");
      assert.equal(shown.edLen, "30,5");
      await typeInto(page, "edTemp", "40.5");
      assert.equal((await fields(page)).unused, "edTemp");
      await page.select("#sep", ".");
      shown = await fields(page);
      assert.equal(shown.edLen, "30.5");
      assert.equal(shown.edDmr, "0.25");
      // Read in the new notation, the point is a separator.
      assert.equal(shown.edTemp, "40.5");
      assert.equal(shown.unused, "");
      await page.select("#lang", "en");
      assert.equal(await page.$eval('label[for="edLen"]', (el) => el.textContent), "Length, m");
    });
  },

  // A vacuum outlet: for a given flow the inlet pressure of tessaron-calc.
  async vacuum() {
    let expected = "231.1"; // tessaron-calc --flow 1.5 --outlet vacuum
    if (calcTool) {
      const out = execFileSync(
        calcTool,
        ["--flow", "1.5", "--outlet", "vacuum", "--viscosity", "compatible"],
        {
          encoding: "utf8",
        },
      );
      expected = out.trim().split("\n").pop().trim().split(/\s+/)[1];
    }
    await withPage({}, async ({ page }) => {
      await page.click("#outlet-vac");
      await typeInto(page, "edFlow", "1.5");
      assert.equal((await fields(page)).edPres, expected);
    });
  },

  // The viscosity model: 30 m x 0.25 mm helium at 1.2 ml/min and 350 degrees C
  // into vacuum needs 191.0 kPa with the window's fit and 194.9 with the
  // reference correlation; the choice survives the link.
  async viscosity() {
    await withPage({}, async ({ page }) => {
      await page.click("#outlet-vac");
      await typeInto(page, "edLen", "30");
      await typeInto(page, "edTemp", "350");
      await typeInto(page, "edFlow", "1.2");
      assert.equal((await fields(page)).edPres, "191.0");
      await page.select("#viscosity", "reference");
      assert.equal((await fields(page)).edPres, "194.9");
      assert.match(await page.$eval("#viscosity-now", (el) => el.textContent), /^33\.079 µPa·s/);
      assert.match(await page.evaluate(() => location.hash), /vm=ref/);
      // The models by what they are.
      assert.deepEqual(
        await page.$$eval("#viscosity option", (options) => options.map((o) => o.textContent)),
        ["compatible fit (±1 %)", "reference correlations (NIST-based)"],
      );
    });
  },

  // The oven program's plot and table, its CSV download, and the state in
  // the link's fragment: a page opened with it shows the same.
  async ovenAndLink() {
    let hash;
    let before;
    await withPage({}, async ({ page, downloads }) => {
      await typeInto(page, "edLen", "30");
      await typeInto(page, "edFlow", "1.2");
      await typeInto(page, "edRate", "20");
      await page.select("#ovKeep", "f");
      await typeInto(page, "ovFrom", "40");
      await typeInto(page, "ovTo", "60");
      await typeInto(page, "ovStep", "10");
      assert.equal(await page.$$eval("#plot svg polyline", (lines) => lines.length), 3);
      const rows = await page.$$eval("#ovenTable tbody tr", (trs) =>
        trs.map((tr) => [...tr.cells].map((td) => td.textContent)),
      );
      assert.deepEqual(
        rows.map((r) => r[0]),
        ["40", "50", "60"],
      );
      // tessaron-calc -l 30 -t 40:60:10 --keep flow --flow 1.2
      let table = [
        ["40", "92.3", "1.20", "28.5", "1.755"],
        ["50", "96.0", "1.20", "29.0", "1.725"],
        ["60", "99.8", "1.20", "29.5", "1.698"],
      ];
      // The last rows of tessaron-calc's table, without its absolute inlet
      // pressure (the third column), which the page's table does not show.
      const calcRows = (args) =>
        // The page computes with the window's viscosity fit unless told otherwise.
        execFileSync(calcTool, [...args, "--viscosity", "compatible"], { encoding: "utf8" })
          .trim()
          .split("\n")
          .slice(-3)
          .map((line) =>
            line
              .trim()
              .split(/\s+/)
              .filter((cell, i) => i !== 2),
          );
      if (calcTool)
        table = calcRows(["-l", "30", "-t", "40:60:10", "--keep", "flow", "--flow", "1.2"]);
      assert.deepEqual(rows, table);
      // Other kept quantities, bases and units, where tessaron-calc is at hand;
      // the table converts psi exactly, as the command line does (a pressure
      // typed in psi is read with the window's factor, so the psi case rests
      // on a velocity).
      const combos = [
        { keep: "p", calc: ["--flow", "1.2", "--keep", "pressure"] },
        {
          keep: "v",
          edit: ["edVel", "40"],
          unit: "bar",
          calc: ["--velocity", "40", "--unit", "bar", "--keep", "velocity"],
        },
        {
          keep: "f",
          edit: ["edPres", "1.5"],
          unit: "bar",
          calc: ["--pressure", "1.5", "--unit", "bar", "--keep", "flow"],
        },
        {
          keep: "p",
          edit: ["edVel", "35"],
          unit: "psi",
          calc: ["--velocity", "35", "--unit", "psi", "--keep", "pressure"],
        },
      ];
      for (const combo of calcTool ? combos : []) {
        if (combo.unit) await page.click(`#rgUnit-${combo.unit}`);
        if (combo.edit) await typeInto(page, ...combo.edit);
        await page.select("#ovKeep", combo.keep);
        const got = await page.$$eval("#ovenTable tbody tr", (trs) =>
          trs.map((tr) => [...tr.cells].map((td) => td.textContent)),
        );
        assert.deepEqual(
          got,
          calcRows(["-l", "30", "-t", "40:60:10", ...combo.calc]),
          combo.calc.join(" "),
        );
      }
      await page.click("#rgUnit-kPa");
      await typeInto(page, "edFlow", "1.2");
      await page.select("#ovKeep", "f");

      // The CSV file: UTF-8 with a byte-order mark, the method above the
      // table, a cell quoted only where it holds a comma.
      const bytes = await downloadCsv(page, downloads);
      assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf], "a byte-order mark");
      const csv = bytes.toString("utf8").slice(1).split("\r\n");
      assert.deepEqual(csv.slice(0, 10), [
        '"Length, m",30',
        '"Inner diameter, mm",0.25',
        "Carrier gas,Helium",
        "Outlet,atmosphere",
        '"Ambient pressure, kPa",101.325',
        "Viscosity model,compatible fit (±1 %)",
        'Flows at,"298 K, 101.325 kPa"',
        "Set,column flow",
        "Kept along the sweep,column flow",
        "",
      ]);
      assert.equal(
        csv[10],
        '"Temperature, °C","Inlet pressure, kPa","Column flow, ml/min","Velocity, cm/s","Hold-up time, min"',
      );
      assert.deepEqual(
        csv.slice(11).map((line) => line.split(",")),
        [...rows, [""]],
      );
      hash = await page.evaluate(() => location.hash);
      before = await fields(page);

      // The print style sheet: a method sheet on one page, with the date,
      // the conditions, the plot with its y scales and the table.
      await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
      const pdf = Buffer.from(await page.pdf({ format: "A4" })).toString("latin1");
      assert.equal((pdf.match(/\/Type\s*\/Page\b/g) || []).length, 1, "one printed page");
      const sheet = await page.evaluate(() => {
        const cellsOf = (id) =>
          [...document.querySelectorAll(`#${id} tr`)].map((tr) =>
            [...tr.cells].map((cell) => cell.textContent),
          );
        return {
          date: document.getElementById("sheetDate").textContent,
          method: Object.fromEntries(cellsOf("sheetTable")),
          oven: cellsOf("sheetOven"),
          scales: [...document.querySelectorAll("#sheetPlot svg text")].map((el) => el.textContent),
          link: document.getElementById("sheetLink").textContent,
        };
      });
      const year = String(new Date().getFullYear());
      assert.match(sheet.date, new RegExp(`^Printed \\d+ \\w+ ${year}\\b.*\\d\\d:\\d\\d$`));
      assert.equal(sheet.method["Length, m"], "30");
      assert.equal(sheet.method["Column flow, ml/min"], "1.2");
      assert.equal(sheet.method["Inlet pressure (gauge), kPa"], before.edPres);
      assert.equal(sheet.method["Flows at"], "298 K, 101.325 kPa");
      assert.equal(sheet.method["Set"], "column flow");
      assert.equal(sheet.method["Kept along the sweep"], "column flow");
      assert.deepEqual(sheet.oven, [
        [
          "Temperature, °C",
          "Inlet pressure, kPa",
          "Column flow, ml/min",
          "Velocity, cm/s",
          "Hold-up time, min",
        ],
        ...rows,
      ]);
      // Each curve's scale: its unit and its ticks at round values; the
      // flow kept at one value, its cell.
      for (const text of ["kPa", "93", "99", "ml/min", "1.20", "cm/s", "28.6", "29.4"]) {
        assert.ok(sheet.scales.includes(text), `the plot's scales show ${text}`);
      }
      assert.equal(sheet.link, await page.evaluate(() => location.href));
    });
    assert.match(hash, /l=30/);
    assert.match(hash, /f=1.2/);
    assert.match(hash, /ov=40:60:10&k=f/);
    await withPage({ hash }, async ({ page }) => {
      assert.deepEqual(await fields(page), before);
      assert.equal(await page.evaluate(() => location.hash), hash);
      assert.equal(await page.$eval("#ovKeep", (el) => el.value), "f");
      // A link pasted into the same tab.
      await page.evaluate(() => {
        location.hash = "#l=50&t=100&u=psi&p=32.3";
      });
      await page.waitForFunction(() => document.getElementById("edLen").value === "50");
      const pasted = await fields(page);
      assert.deepEqual(
        [pasted.rgUnit, pasted.edPres, pasted.edFlow, pasted.edVel],
        ["psi", "32.3", "1.87", "34.8"],
      );
    });
  },

  // The link keeps the method's values, not the texts shown: a page opened
  // with it shows the same digits as the page that made it, in every unit,
  // whether the pressure was typed, switched to another unit or computed.
  async linkRoundTrip() {
    const sessions = [
      {
        name: "the start-up pressure switched to psi",
        steps: [["click", "rgUnit-psi"]],
        shows: { edPres: "50.8", edTime: "5.589" },
      },
      {
        name: "a pressure typed in psi",
        steps: [
          ["click", "rgUnit-psi"],
          ["type", "edPres", "50"],
        ],
      },
      {
        name: "a pressure typed in psi, shown in bar",
        steps: [
          ["click", "rgUnit-psi"],
          ["type", "edPres", "50"],
          ["click", "rgUnit-bar"],
        ],
      },
      {
        name: "a pressure typed in bar, shown in kPa",
        steps: [
          ["click", "rgUnit-bar"],
          ["type", "edPres", "1.23456"],
          ["click", "rgUnit-kPa"],
        ],
      },
      {
        name: "a computed pressure in kPa",
        steps: [
          ["type", "edFlow", "1.234"],
          ["type", "edLen", "30"],
        ],
      },
      {
        name: "a computed pressure in psi",
        steps: [
          ["click", "rgUnit-psi"],
          ["type", "edFlow", "1.234"],
          ["type", "edLen", "30"],
        ],
      },
      {
        name: "a velocity and a split flow in bar",
        steps: [
          ["click", "rgUnit-bar"],
          ["type", "edVel", "40"],
          ["type", "edSplt", "25"],
        ],
      },
      // The split flow written again from the ratio rests the split on the
      // ratio, which the program wrote rounded: no text typed gives both its
      // value and that text, so the link keeps the value, and the page that
      // opens it shows the ratio in full. Every result has the same digits.
      {
        name: "a split flow, then a new diameter",
        steps: [
          ["click", "rgUnit-bar"],
          ["type", "edVel", "40"],
          ["type", "edSplt", "25"],
          ["type", "edDmr", "0.32"],
        ],
        opens: { edRate: "5.568680037867062" },
      },
      {
        name: "a temperature with many digits, another gas, psi",
        steps: [
          ["type", "edTemp", "123.456789"],
          ["select", "cbGas", "3"],
          ["type", "edRate", "33.3"],
          ["click", "rgUnit-psi"],
        ],
      },
      {
        name: "a given outlet, the reference viscosity, an oven program kept at its flow",
        steps: [
          ["click", "outlet-given"],
          ["type", "outletKPa", "95.5"],
          ["select", "viscosity", "reference"],
          ["type", "ovFrom", "35"],
          ["type", "ovStep", "33.3"],
          ["select", "ovKeep", "f"],
          ["click", "rgUnit-psi"],
        ],
      },
    ];
    await withPage({}, async ({ page }) => {
      for (const session of sessions) {
        await reopen(page, "");
        for (const [action, id, value] of session.steps) {
          if (action === "click") await page.click(`#${id}`);
          if (action === "select") await page.select(`#${id}`, value);
          if (action === "type") await typeInto(page, id, value);
        }
        const made = await everything(page);
        for (const [id, text] of Object.entries(session.shows || {}))
          assert.equal(made[id], text, session.name);
        const hash = await page.evaluate(() => location.hash);
        await page.reload();
        await page.waitForSelector("body[data-ready]");
        assert.deepEqual(
          await everything(page),
          { ...made, ...session.opens },
          `${session.name}: ${hash}`,
        );
        assert.equal(await page.evaluate(() => location.hash), hash, session.name);
      }
    });
    // The link is the same in either notation: made with the decimal comma,
    // opened with the point.
    let hash;
    let made;
    await withPage({ lang: "de-DE", locale: "de_DE.UTF-8" }, async ({ page }) => {
      await typeInto(page, "edLen", "30,5");
      await typeInto(page, "edFlow", "1,25");
      await page.click("#rgUnit-psi");
      await typeInto(page, "ambientKPa", "98,7");
      made = await everything(page);
      hash = await page.evaluate(() => location.hash);
    });
    assert.match(hash, /l=30\.5&/);
    await withPage({ hash }, async ({ page }) => {
      const opened = await everything(page);
      const withPoint = JSON.parse(JSON.stringify(made).replace(/(\d),(\d)/g, "$1.$2"));
      assert.deepEqual(opened, withPoint);
    });
  },

  // Conditions that are no conditions mark their field; the page stays
  // alive: every field keeps its input, and once the condition is mended it
  // computes. A good link after a bad one shows the good one.
  async badConditions() {
    const column = "#l=30&d=0.25&t=40&f=1.2";
    const conditions = [
      { hash: "&o=abc", field: "outletKPa", why: /not a number/, mend: ["outletKPa", "101.325"] },
      {
        hash: "&o=-5",
        field: "outletKPa",
        why: /outlet pressure must be at least zero/,
        mend: ["outletKPa", "101.325"],
      },
      {
        hash: "&a=0",
        field: "ambientKPa",
        why: /ambient pressure must be above zero/,
        mend: ["ambientKPa", "101.325"],
      },
      {
        hash: "&a=1e400",
        field: "ambientKPa",
        why: /not a number/,
        mend: ["ambientKPa", "101.325"],
      },
    ];
    for (const c of conditions) {
      await withPage({ hash: column + c.hash }, async ({ page }) => {
        let shown = await everything(page);
        assert.deepEqual(
          [shown.edLen, shown.edDmr, shown.edTemp, shown.edFlow],
          ["30", "0.25", "40", "1.2"],
          c.hash,
        );
        assert.deepEqual(
          [shown.edVel, shown.edTime],
          ["", ""],
          "nothing computed without the conditions",
        );
        assert.match(shown.marked, new RegExp(`\\b${c.field}\\b`));
        const why = await page.$eval(
          `#${c.field}`,
          (el) => document.getElementById(el.getAttribute("aria-describedby")).textContent,
        );
        assert.match(why, c.why);
        assert.equal(
          await page.$$eval("#cbGas option", (options) => options.length),
          4,
          "the gas list is there",
        );
        assert.equal(shown.rgUnit, "kPa");
        // Still alive: an input is taken, and a mended condition computes.
        await typeInto(page, "edRate", "20");
        assert.equal((await everything(page)).marked, c.field);
        await typeInto(page, ...c.mend);
        shown = await everything(page);
        assert.deepEqual(
          [shown.edPres, shown.edFlow, shown.edVel, shown.edTime, shown.edSplt, shown.marked],
          ["92.3", "1.2", "28.5", "1.755", "24.0", ""],
        );
        // A bad link, then a good one in the same tab.
        await page.evaluate((hash) => {
          location.hash = hash;
        }, column + c.hash);
        await page.waitForFunction(() => document.getElementById("edTime").value === "");
        await page.evaluate(() => {
          location.hash = "#l=50&t=100&u=psi&p=32.3";
        });
        await page.waitForFunction(() => document.getElementById("edLen").value === "50");
        shown = await everything(page);
        assert.deepEqual(
          [
            shown.rgUnit,
            shown.edPres,
            shown.edFlow,
            shown.edVel,
            shown.outlet,
            shown.ambientKPa,
            shown.marked,
          ],
          ["psi", "32.3", "1.87", "34.8", "atm", "101.325", ""],
        );
      });
    }
  },

  // Fragments that are garbage, huge or made to look like markup: marks and
  // a note, never markup, a script, a dialog or a request; the page stays
  // usable.
  async badFragments() {
    const startup = { edLen: "100", edDmr: "0.25", edTemp: "35", edPres: "350", edTime: "5.589" };
    const fragments = [
      {
        name: "garbage",
        hash: "#%%%&&==&@@@=%zz",
        note: /parts the page does not know/,
        shows: startup,
      },
      {
        name: "huge",
        hash: "#l=" + "9".repeat(100000),
        note: /longer than 4096 characters/,
        shows: startup,
      },
      {
        name: "markup",
        hash: "#l=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E&d=%22%3E%3Cscript%3Ealert(2)%3C%2Fscript%3E",
        note: /^$/,
        shows: { edLen: "<img src=x onerror=alert(1)>", edDmr: '"><script>alert(2)</script>' },
        marked: "edLen edDmr",
      },
      {
        name: "names of the prototype",
        hash: "#g=__proto__&u=constructor&k=toString&ov=1:2:3:4&vm=x&constructor=1",
        note: /^Not all of this link was taken\. Viscosity model: “x” .* Temperature sweep: “1:2:3:4” .* Temperature sweep, Kept: “toString” .* Carrier gas: “__proto__” .* Pressure unit: “constructor” .* parts the page does not know: “constructor”\.$/,
        shows: startup,
      },
      {
        name: "numbers beyond any range",
        hash: "#l=1e99999&t=-1e400&p=1e309",
        note: /^$/,
        shows: { edLen: "1e99999", edTemp: "-1e400", edPres: "1e309" },
        marked: "edLen edTemp edPres",
      },
    ];
    await withPage({}, async ({ page }) => {
      for (const c of fragments) {
        await reopen(page, c.hash);
        const shown = await everything(page);
        for (const [id, text] of Object.entries(c.shows))
          assert.equal(shown[id], text, `${c.name}: ${id}`);
        assert.equal(shown.marked, c.marked || "", c.name);
        assert.match(await page.$eval("#link-why", (el) => el.textContent), c.note, c.name);
        assert.deepEqual(
          await page.evaluate(() => [document.scripts.length, document.images.length]),
          [2, 0],
          c.name,
        );
        // The page goes on: an input is taken and the link is the page's own.
        await typeInto(page, "edLen", "30");
        assert.equal((await fields(page)).edLen, "30");
        assert.match(await page.evaluate(() => location.hash), /^#l=30&d=/, c.name);
      }
    });
  },

  // Links that the page wrote before it kept the values: the texts shown,
  // opened as typed in the window's order (column, gas, unit, set quantity,
  // split), as the replay tool shows them.
  async oldLink() {
    const old = "#l=50&d=0.32&t=100&g=1&u=psi&p=32.3&r=50&o=atm&a=101.325&ov=40:60:10&k=f";
    await withPage({ hash: old }, async ({ page }) => {
      const shown = await fields(page);
      const gas = await page.$eval('#cbGas option[data-code="1"]', (option) => option.index);
      const expected = replayShow([
        "set edLen 50",
        "set edDmr 0.32",
        "set edTemp 100",
        `gas ${gas}`,
        "unit 1",
        "set edPres 32.3",
        "set edRate 50",
      ]);
      delete shown.cbGas;
      delete expected.cbGas;
      assert.deepEqual(shown, expected);
      assert.equal(await page.$eval("#ovKeep", (el) => el.value), "f");
      assert.deepEqual(
        await page.$$eval("#ovenTable tbody tr", (trs) => trs.map((tr) => tr.cells[0].textContent)),
        ["40", "50", "60"],
      );
    });
    // A given outlet, a flow and a split flow in bar, the reference
    // viscosity, the velocity kept.
    await withPage(
      { hash: "#l=30.5&d=0.25&t=40&g=3&u=bar&f=1.2&s=25&o=95.5&a=101.325&vm=ref&ov=40:300:20&k=v" },
      async ({ page }) => {
        const shown = await everything(page);
        assert.deepEqual(
          [
            shown.edLen,
            shown.edFlow,
            shown.edSplt,
            shown.rgUnit,
            shown.outlet,
            shown.outletKPa,
            shown.viscosity,
            shown.ovKeep,
            shown.marked,
          ],
          ["30.5", "1.2", "25", "bar", "given", "95.5", "reference", "v", ""],
        );
        assert.notEqual(shown.edPres, "");
      },
    );
  },

  // The outlet field shows the outlet in use while another outlet than a
  // given one is chosen; an outlet that is no number keeps nothing of the
  // outlet before it and marks its own field only.
  async outletInUse() {
    const outlet = (page) => page.$eval("#outletKPa", (el) => [el.value, el.disabled]);
    await withPage({}, async ({ page }) => {
      assert.deepEqual(await outlet(page), ["101.325", true]);
      await typeInto(page, "ambientKPa", "98.7");
      assert.deepEqual(await outlet(page), ["98.7", true]);
      const atAmbient = await fields(page);
      await page.click("#outlet-vac");
      assert.deepEqual(await outlet(page), ["0", true]);
      const atVacuum = await fields(page);
      // A given outlet starts from the outlet in use: the same results.
      await page.click("#outlet-given");
      assert.deepEqual(await outlet(page), ["0", false]);
      assert.deepEqual(await fields(page), atVacuum);
      await typeInto(page, "outletKPa", "90");
      assert.notEqual((await fields(page)).edFlow, atVacuum.edFlow);
      await typeInto(page, "outletKPa", "abc");
      let shown = await everything(page);
      assert.deepEqual(
        [shown.edPres, shown.edFlow, shown.edVel, shown.edTime, shown.marked],
        ["350", "", "", "", "outletKPa"],
      );
      assert.deepEqual(shown.oven, [], "no oven table for a method without an outlet");
      await page.click("#outlet-atm");
      shown = await everything(page);
      assert.deepEqual(
        [shown.outletKPa, shown.marked, shown.edFlow],
        ["98.7", "", atAmbient.edFlow],
      );
      // An ambient pressure that is none: its field marked, no outlet in use.
      await typeInto(page, "ambientKPa", "-1");
      shown = await everything(page);
      assert.deepEqual([shown.outletKPa, shown.marked, shown.edFlow], ["", "ambientKPa", ""]);
    });
    await withPage({ lang: "de-DE", locale: "de_DE.UTF-8" }, async ({ page }) => {
      await typeInto(page, "ambientKPa", "98,7");
      assert.deepEqual(await outlet(page), ["98,7", true]);
    });
  },

  // Valid inlets that surprise: below the outlet (backward flow), and below
  // ambient over a lower outlet; a note beside the results says which.
  async notes() {
    const inlets = [
      { name: "an inlet above an atmospheric outlet", steps: [], note: /^$/ },
      {
        name: "an inlet below an atmospheric outlet",
        steps: [["type", "edPres", "-20"]],
        note: /^Backward flow: the inlet is below the outlet/,
        flow: /^-\d/,
      },
      {
        name: "an inlet below ambient at a vacuum outlet",
        steps: [
          ["click", "outlet-vac"],
          ["type", "edPres", "-26.7"],
        ],
        note: /^The inlet is below the ambient pressure .* the gas flows forward\.$/,
        flow: /^\d/,
      },
      {
        name: "an inlet below ambient over a given outlet below it",
        steps: [
          ["click", "outlet-given"],
          ["type", "outletKPa", "90"],
          ["type", "edPres", "-5"],
        ],
        note: /^The inlet is below the ambient pressure/,
        flow: /^\d/,
      },
      {
        name: "an inlet above ambient below a given outlet",
        steps: [
          ["click", "outlet-given"],
          ["type", "outletKPa", "150"],
          ["type", "edPres", "20"],
        ],
        note: /^Backward flow/,
        flow: /^-\d/,
      },
      {
        name: "a flow set backward",
        steps: [["type", "edFlow", "-0.03"]],
        note: /^Backward flow/,
        flow: /^-0\.03$/,
      },
    ];
    await withPage({}, async ({ page }) => {
      for (const c of inlets) {
        await reopen(page, "");
        for (const [action, id, value] of c.steps) {
          if (action === "click") await page.click(`#${id}`);
          if (action === "type") await typeInto(page, id, value);
        }
        const [note, role] = await page.$eval("#inlet-note", (el) => [
          el.textContent,
          el.getAttribute("role"),
        ]);
        assert.match(note, c.note, c.name);
        assert.equal(role, "status");
        const shown = await everything(page);
        assert.equal(shown.marked, "", c.name);
        if (c.flow) assert.match(shown.edFlow, c.flow, c.name);
      }
      // Mended, the note goes.
      await typeInto(page, "edFlow", "1");
      assert.equal(await page.$eval("#inlet-note", (el) => el.textContent), "");
    });
    await withPage({ lang: "de-DE", locale: "de_DE.UTF-8", hash: "#p=-20" }, async ({ page }) => {
      assert.match(await page.$eval("#inlet-note", (el) => el.textContent), /^Rückwärtsfluss/);
    });
  },

  // The polite live region: the hold-up time and the two quantities that
  // follow the one set, once the typing stops; nothing at the start.
  async liveRegion() {
    await withPage({}, async ({ page }) => {
      const region = () => page.$eval("#spoken", (el) => [el.textContent, el.getAttribute("role")]);
      assert.deepEqual(await region(), ["", "status"]);
      const next = async (before) => {
        await page.waitForFunction(
          (old) => document.getElementById("spoken").textContent !== old,
          {},
          before,
        );
        return (await region())[0];
      };
      await typeInto(page, "edFlow", "1.2");
      let spoken = await next("");
      let shown = await fields(page);
      assert.equal(
        spoken,
        `Inlet pressure (gauge), kPa: ${shown.edPres}. Mean velocity, cm/s: ${shown.edVel}. ` +
          `Hold-up time, min: ${shown.edTime}.`,
      );
      await typeInto(page, "edVel", "40");
      spoken = await next(spoken);
      shown = await fields(page);
      assert.equal(
        spoken,
        `Inlet pressure (gauge), kPa: ${shown.edPres}. Column flow, ml/min: ${shown.edFlow}. ` +
          `Hold-up time, min: ${shown.edTime}.`,
      );
      // A change of conditions is spoken too; an unknown result says so
      // (the hold-up time of a velocity needs no outlet).
      await page.click("#outlet-given");
      await typeInto(page, "outletKPa", "x");
      spoken = await next(spoken);
      assert.equal(
        spoken,
        "Inlet pressure (gauge), kPa: unknown. Column flow, ml/min: unknown. Hold-up time, min: 4.167.",
      );
    });
  },

  // At a phone's width nothing scrolls sideways, in either language and with
  // a mark: the groups stack, and the oven table scrolls in its own box. At
  // either width a select shows its whole name and the viscosity's line
  // does not break word by word.
  async phoneWidth() {
    const layout = () => {
      const root = document.documentElement;
      const lines = (el) => {
        const range = document.createRange();
        range.selectNodeContents(el);
        return new Set([...range.getClientRects()].map((rect) => Math.round(rect.top))).size;
      };
      const cut = [...document.querySelectorAll("select")].filter((select) => {
        const whole = select.cloneNode(true);
        whole.removeAttribute("id");
        whole.style.cssText =
          "position: absolute; visibility: hidden; width: auto; max-width: none";
        select.parentNode.appendChild(whole);
        const width = whole.getBoundingClientRect().width;
        whole.remove();
        return select.getBoundingClientRect().width + 0.5 < width;
      });
      const box = document.getElementById("ovenBox");
      return {
        sideways: root.scrollWidth - root.clientWidth,
        groups: [...document.querySelectorAll("#calc > fieldset")].map((el) =>
          Math.round(el.getBoundingClientRect().left),
        ),
        box: [
          box.getBoundingClientRect().right <= root.clientWidth,
          getComputedStyle(box).overflowX,
        ],
        table: box.scrollWidth > box.clientWidth,
        cut: cut.map((select) => select.id),
        viscosity: [
          lines(document.querySelector('label[for="viscosity"]')),
          lines(document.getElementById("viscosity-now")),
        ],
      };
    };
    for (const width of [390, 1000]) {
      for (const lang of ["en-US", "de-DE"]) {
        const name = `${lang} at ${width} px`;
        const options = {
          lang,
          locale: lang.replace("-", "_") + ".UTF-8",
          viewport: { width, height: 800 },
        };
        await withPage(options, async ({ page }) => {
          await typeInto(page, "edLen", "abc");
          await page.click("#outlet-given");
          await typeInto(page, "outletKPa", "abc");
          const shown = await page.evaluate(layout);
          assert.deepEqual(shown.cut, [], `${name}: no select cut`);
          assert.deepEqual(
            shown.viscosity,
            [1, 1],
            `${name}: the viscosity's label and value on a line each`,
          );
          if (width > 400) return;
          assert.equal(shown.sideways, 0, `${name}: no sideways scrolling`);
          assert.equal(new Set(shown.groups).size, 1, `${name}: the groups stack`);
          assert.deepEqual(shown.box, [true, "auto"], `${name}: the table's box in the page`);
          assert.equal(shown.table, true, `${name}: the table scrolls in its box`);
        });
      }
    }
  },

  // Both colour schemes: the page follows the browser's, and text, marks,
  // focus and curves keep their contrast (4.5:1 for text, 3:1 for a mark's
  // frame and sign, the focus ring and the curves).
  async colourSchemes() {
    const luminance = (colour) => {
      const [r, g, b] = colour
        .match(/[\d.]+/g)
        .slice(0, 3)
        .map((v) => Number(v) / 255)
        .map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const contrast = (a, b) => {
      const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
      return (hi + 0.05) / (lo + 0.05);
    };
    for (const scheme of ["light", "dark"]) {
      await withPage({ scheme }, async ({ page }) => {
        await typeInto(page, "edRate", "abc");
        await page.focus("#edTemp");
        await page.keyboard.down("Shift");
        await page.keyboard.press("Tab");
        await page.keyboard.up("Shift");
        const c = await page.evaluate(() => {
          const style = (id, pseudo) => getComputedStyle(document.getElementById(id), pseudo);
          const marked = style("edRate");
          const focused = getComputedStyle(document.activeElement);
          return {
            page: getComputedStyle(document.documentElement).backgroundColor,
            text: getComputedStyle(document.body).color,
            field: style("edDmr").backgroundColor,
            fieldText: style("edDmr").color,
            markedField: marked.backgroundColor,
            frame: [marked.borderTopColor, marked.borderTopStyle, marked.borderTopWidth],
            why: style("edRate-why").color,
            sign: [style("edRate-why", "::before").color, style("edRate-why", "::before").content],
            focus: [document.activeElement.id, focused.outlineColor, focused.outlineStyle],
            curves: [...document.querySelectorAll("#plot polyline")].map(
              (el) => getComputedStyle(el).stroke,
            ),
          };
        });
        assert.ok(
          scheme === "dark" ? luminance(c.page) < 0.02 : luminance(c.page) > 0.9,
          `${scheme} page`,
        );
        const atLeast = (ratio, a, b, what) =>
          assert.ok(contrast(a, b) >= ratio, `${scheme}: ${what} ${contrast(a, b).toFixed(2)}:1`);
        atLeast(4.5, c.text, c.page, "text");
        atLeast(4.5, c.fieldText, c.field, "a field's text");
        atLeast(4.5, c.why, c.page, "a mark's reason");
        atLeast(3, c.sign[0], c.page, "a mark's sign");
        assert.notEqual(c.sign[1], "none");
        assert.deepEqual(c.frame.slice(1), ["dashed", "2px"]);
        atLeast(3, c.frame[0], c.markedField, "a mark's frame against its field");
        atLeast(3, c.frame[0], c.page, "a mark's frame against the page");
        assert.deepEqual([c.focus[0], c.focus[2]], ["edDmr", "solid"]);
        atLeast(3, c.focus[1], c.page, "the focus ring");
        assert.equal(c.curves.length, 3);
        for (const curve of c.curves) atLeast(3, curve, c.page, "a curve");
      });
    }
  },

  // The keyboard alone: every control is reached with Tab, in the window's
  // order and then down the page, with a visible focus; the radio groups
  // take the arrow keys, the details open and close with Enter.
  async keyboard() {
    await withPage({}, async ({ page }) => {
      // From the top of the page: a click there moves the point that Tab
      // starts from.
      const tabStops = async () => {
        await page.evaluate(() => document.activeElement.blur());
        await page.mouse.click(2, 2);
        const stops = [];
        for (let i = 0; i < 200; i++) {
          await page.keyboard.press("Tab");
          const stop = await page.evaluate(() => {
            const el = document.activeElement;
            if (!el || el === document.body) return null;
            const style = getComputedStyle(el);
            const ring =
              el.matches(":focus-visible") &&
              style.outlineStyle !== "none" &&
              parseFloat(style.outlineWidth) >= 2;
            return { name: el.id || el.tagName.toLowerCase(), ring };
          });
          if (!stop || stops.some((s) => s.name === stop.name)) break;
          stops.push(stop);
        }
        return stops;
      };
      const controls = () =>
        page.evaluate(() =>
          [...document.querySelectorAll("input, select, button, summary, [tabindex]")]
            .filter((el) => !el.disabled && el.getClientRects().length > 0)
            .filter((el) => el.type !== "radio" || el.checked)
            // What a closed panel holds, but its summary.
            .filter((el) => el.tagName === "SUMMARY" || !el.closest("details:not([open])"))
            .map((el) => el.id || el.tagName.toLowerCase()),
        );
      // The calculator's controls, then the method tools' panels, each of
      // whose controls the checks below reach.
      let stops = await tabStops();
      const own = [
        "lang",
        "sep",
        "edLen",
        "edDmr",
        "edTemp",
        "cbGas",
        "edPres",
        "edFlow",
        "edVel",
        "rgUnit-kPa",
        "edSplt",
        "edRate",
        "edTime",
        "setPoint",
        "summary",
        "outlet-atm",
        "ambientKPa",
        "viscosity",
        "ovFrom",
        "ovTo",
        "ovStep",
        "ovKeep",
        "ovenBox",
        "csv",
        "print",
      ];
      assert.deepEqual(
        stops.slice(0, own.length).map((s) => s.name),
        own,
      );
      assert.deepEqual(stops.map((s) => s.name).sort(), (await controls()).sort(), "every control");
      assert.deepEqual(
        stops.filter((s) => !s.ring).map((s) => s.name),
        [],
        "a visible focus everywhere",
      );

      // A radio group is one stop; its arrows choose.
      await page.focus("#rgUnit-kPa");
      await page.keyboard.press("ArrowRight");
      assert.equal((await fields(page)).rgUnit, "psi");
      await page.focus("#outlet-atm");
      await page.keyboard.press("ArrowRight");
      await page.keyboard.press("ArrowRight");
      await page.keyboard.press("Tab");
      assert.equal(await page.evaluate(() => document.activeElement.id), "outletKPa");
      // The details close with Enter, and their controls leave the order.
      await page.focus("summary");
      await page.keyboard.press("Enter");
      assert.equal(await page.$eval("#more", (el) => el.open), false);
      stops = await tabStops();
      const names = stops.map((s) => s.name);
      assert.equal(names.indexOf("summary"), own.indexOf("summary"));
      assert.equal(names.includes("ovFrom"), false);
      await page.focus("summary");
      await page.keyboard.press("Enter");
      assert.equal(await page.$eval("#more", (el) => el.open), true);
    });
  },

  // axe-core finds nothing on the page in its main states: the start, a
  // marked field, a note, the dark scheme, a phone's width, German.
  async axe() {
    const source = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
    const audit = async (page, state) => {
      if (!(await page.evaluate(() => "axe" in window))) await page.evaluate(source);
      const found = await page.evaluate(async () => {
        const result = await window.axe.run(document);
        return result.violations.map(
          (v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(" ")).join(", ")})`,
        );
      });
      assert.deepEqual(found, [], state);
    };
    await withPage({}, async ({ page }) => {
      assert.ok((await page.$$("#ovenTable tbody tr")).length > 0, "the oven table is open");
      await audit(page, "the start, with the oven section and its table");
      await typeInto(page, "edLen", "abc");
      await page.click("#outlet-given");
      await typeInto(page, "outletKPa", "abc");
      await audit(page, "marked fields");
      await reopen(page, "#p=-20");
      await audit(page, "a note");
    });
    await withPage({ scheme: "dark" }, async ({ page }) => {
      await typeInto(page, "edLen", "abc");
      await audit(page, "the dark scheme");
    });
    await withPage({ viewport: { width: 390, height: 800 } }, async ({ page }) => {
      await audit(page, "a phone's width");
    });
    await withPage({ lang: "de-DE", locale: "de_DE.UTF-8" }, async ({ page }) => {
      await typeInto(page, "edDmr", "x");
      await audit(page, "German");
    });
  },

  // The oven program's fields are checked by the method model, each marked
  // with its own reason; a sweep ends where "To" says, and a long one says
  // how much of it the table shows.
  async ovenMarks() {
    await withPage({}, async ({ page }) => {
      const state = () =>
        page.evaluate(() => ({
          invalid: ["ovFrom", "ovTo", "ovStep"].filter(
            (id) => document.getElementById(id).getAttribute("aria-invalid") === "true",
          ),
          why: document.getElementById("oven-why").textContent,
          temps: [...document.querySelectorAll("#ovenTable tbody tr")].map(
            (tr) => tr.cells[0].textContent,
          ),
        }));
      await typeInto(page, "ovFrom", "40");
      await typeInto(page, "ovTo", "300");
      await typeInto(page, "ovStep", "70");
      let s = await state();
      assert.deepEqual(s.temps, ["40", "110", "180", "250", "300"], "the end of the sweep");
      assert.deepEqual(s.invalid, []);
      assert.equal(s.why, "");

      const refused = [
        ["ovFrom", "abc", /From, °C: not a number/],
        ["ovFrom", "-300", /From, °C: at or below absolute zero/],
        ["ovFrom", "1e999", /From, °C: (not a number|out of range)/],
        ["ovStep", "0", /Step, °C: the step is zero/],
        ["ovStep", "-20", /Step, °C: the step must lead/],
        ["ovStep", "0.0001", /Step, °C: more than 100000 rows/],
      ];
      for (const [id, text, why] of refused) {
        await typeInto(page, id, text);
        s = await state();
        assert.deepEqual(s.invalid, [id], `${id} = ${text}`);
        assert.match(s.why, why, `${id} = ${text}`);
        assert.deepEqual(s.temps, [], `${id} = ${text}: no table`);
        await typeInto(page, id, id === "ovFrom" ? "40" : "70");
      }
      await typeInto(page, "ovStep", "0.01");
      s = await state();
      assert.equal(s.temps.length, 500);
      assert.equal(s.why, "The table shows the first 500 of 26001 rows.");
      assert.deepEqual(s.invalid, []);
    });
  },

  // The CSV file in the German form: semicolons, decimal commas and no
  // quotes, UTF-8 with a byte-order mark, so that "°C" survives.
  async germanCsv() {
    await withPage({ lang: "de-DE", locale: "de_DE.UTF-8" }, async ({ page, downloads }) => {
      await typeInto(page, "edLen", "30");
      await typeInto(page, "edFlow", "1,2");
      await typeInto(page, "ovTo", "60");
      await typeInto(page, "ovStep", "10");
      const bytes = await downloadCsv(page, downloads);
      assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
      const text = bytes.toString("utf8").slice(1);
      assert.equal(text.includes('"'), false, "no quotes");
      const lines = text.split("\r\n");
      assert.deepEqual(lines.slice(0, 10), [
        "Länge, m;30",
        "Innendurchmesser, mm;0,25",
        "Träger-Gas;Helium",
        "Säulenausgang;Atmosphäre",
        "Umgebungsdruck, kPa;101,325",
        "Viskositätsmodell;kompatible Näherung (±1 %)",
        "Flüsse bei;298 K, 101,325 kPa",
        "Vorgegeben;Säulenfluss",
        "In der Temperaturreihe konstant;Eingangsdruck",
        "",
      ]);
      assert.equal(
        lines[10],
        "Temperatur, °C;Eingangsdruck, kPa;Säulenfluss, ml/min;Geschwindigkeit, cm/s;Totzeit, min",
      );
      const rows = await page.$$eval("#ovenTable tbody tr", (trs) =>
        trs.map((tr) => [...tr.cells].map((td) => td.textContent).join(";")),
      );
      assert.deepEqual(lines.slice(11), [...rows, ""]);
      assert.match(rows[0], /^40;\d+,\d;1,\d\d;\d+,\d;\d,\d{3}$/);
    });
  },
};

// The method tools' cases, a file of web/browser/ for each tool: a module
// that takes the helpers above and gives its cases.
const toolCases = path.join(__dirname, "browser");
if (fs.existsSync(toolCases)) {
  for (const file of fs
    .readdirSync(toolCases)
    .filter((name) => name.endsWith(".js"))
    .sort()) {
    const helpers = {
      withPage,
      fields,
      everything,
      reopen,
      typeInto,
      downloadCsv,
      waitForFile,
      calcTool,
      pageUrl,
    };
    Object.assign(cases, require(path.join(toolCases, file))(helpers));
  }
}

if (!cases[caseName]) {
  console.error(`browser-test: no case "${caseName}"; cases: ${Object.keys(cases).join(", ")}`);
  process.exit(2);
}
cases[caseName]().catch((error) => {
  console.error(error);
  process.exit(1);
});
