// The page's answer to a user's keystrokes, measured in Debian's headless
// Chromium (puppeteer-core from web/node_modules), the keys pressed through
// puppeteer's keyboard as a person's would be:
//
//   - the bare page (no program, the calculator's oven table and the
//     efficiency closed), the baseline;
//   - a method with an oven program of 100 rows and every tool open (the
//     oven table, the efficiency, the translation with the n-alkanes built
//     in);
//   - the same method with a generated solute file of COMPOUNDS compounds
//     picked in the translation's file input: the time from the pick to
//     the predicted table shown, then keystrokes with the file loaded.
//
// A keystroke is timed in the page from its keydown (the event's own time
// stamp, taken when the browser received the key) to the frame after the
// page's input handlers ran: a requestAnimationFrame callback queued from an
// input listener on the window, which runs after the field's own, and then a
// message posted from there, which runs once that frame is rendered. The
// field is the column length, its text alternating between 3 and 30 (and 3
// and 31), one key at a time, so that every key recomputes.
//
//   NODE_PATH=web/node_modules node bench/page_keys.js PAGE [KEYS] [COMPOUNDS]
//
// PAGE is build-web/tessaron.html (make web). A figure, never a test: it
// fails only when the page does not load or an element it waits for never
// appears.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { withBrowser: withFreshBrowser, median } = require("./browser.js");

const [pagePath, keysText = "30", compoundsText = "5000"] =
  process.argv.slice(2);
if (!pagePath || !fs.existsSync(pagePath)) {
  console.error(
    "usage: node bench/page_keys.js PAGE [KEYS] [COMPOUNDS]  (PAGE: build-web/tessaron.html, make web)",
  );
  process.exit(2);
}
const keyCount = Math.max(2, Number.parseInt(keysText, 10) || 30);
const compounds = Math.max(1, Number.parseInt(compoundsText, 10) || 5000);
const pageUrl = pathToFileURL(path.resolve(pagePath)).href;
// Any wait for the page longer than this is a failure, not a figure.
const TIMEOUT = 30000;
// 1 °C/min from 50 to 149 °C: 100 rows at the program tool's interval.
// The translation's target: a shorter, narrower column with a thinner film.
const PROGRAM =
  "#l=30&d=0.25&t=50&f=1.2&fi=0.25&op=50:0,1:149:0&pk=f&tl=20&td=0.18&tfi=0.18";

// A fresh browser at the size of the figures, its waits bounded.
const withBrowser = (run) =>
  withFreshBrowser(async (page) => {
    page.setDefaultTimeout(TIMEOUT);
    await page.setViewport({ width: 1000, height: 800 });
    return run(page);
  });

async function open(page, hash) {
  await page.goto(pageUrl + hash);
  await page.waitForSelector("body[data-ready]");
  // The clock of every keystroke; see the comment at the top.
  await page.evaluate(() => {
    const keys = { down: 0, times: [], handled: [] };
    window.benchKeys = keys;
    window.addEventListener(
      "keydown",
      (event) => (keys.down = event.timeStamp),
      true,
    );
    window.addEventListener("input", () => {
      const down = keys.down;
      keys.handled.push(performance.now() - down);
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () =>
          keys.times.push(performance.now() - down);
        channel.port2.postMessage(0);
      });
    });
  });
}

// Opens or closes a <details> as a click on its summary would.
async function setOpen(page, id, open) {
  if ((await page.$eval(`#${id}`, (d) => d.open)) !== open)
    await page.click(`#${id} > summary`);
  await page.waitForFunction(
    (i, o) => document.getElementById(i).open === o,
    {},
    id,
    open,
  );
}

const rowsOf = (page, selector) =>
  page.$$eval(`${selector} tbody tr`, (trs) => trs.length).catch(() => 0);

// COUNT keys into the column length; the time of each, in ms.
async function keystrokes(page, count) {
  await page.click("#edLen", { count: 3 });
  await page.keyboard.press("Backspace");
  await page.keyboard.type("3");
  await page.waitForFunction(() => window.benchKeys.times.length >= 2);
  await new Promise((r) => setTimeout(r, 200));
  await page.evaluate(() => {
    window.benchKeys.times = [];
    window.benchKeys.handled = [];
  });
  for (let i = 0; i < count; i++) {
    // 3 → 30 → 3 → 31 → 3 …
    const key = i % 2 ? "Backspace" : String((i >> 1) % 2);
    await page.keyboard.press(key);
    await page.waitForFunction((n) => window.benchKeys.times.length > n, {}, i);
    // A pause such as there is between a person's keys.
    await new Promise((r) => setTimeout(r, 60));
  }
  return page.evaluate(() => ({
    times: window.benchKeys.times.slice(),
    handled: window.benchKeys.handled.slice(),
  }));
}

// The page with every tool open over the 100-row program.
async function everyToolOpen(page) {
  await open(page, PROGRAM);
  await setOpen(page, "more", true);
  await setOpen(page, "efficiency", true);
  const rows = await rowsOf(page, "#programTable");
  if (rows !== 100)
    console.log(`  (the program tool shows ${rows} rows, not 100)`);
  if (await page.$eval("#trOut", (out) => out.hidden))
    console.log("  (no translation shown)");
}

function soluteFile(count) {
  const lines = [
    "# Generated for the page's benchmark.",
    "Name,Tchar,thetachar,dCp,phase,beta_ref",
  ];
  for (let i = 0; i < count; i++) {
    // Spread over the range of the n-alkanes and a little beyond.
    const f = i / Math.max(1, count - 1);
    const tchar = (30 + 180 * f + 3 * Math.sin(i)).toFixed(3);
    const theta = (25 + 8 * f).toFixed(3);
    const dcp = (58 + 55 * f + 4 * Math.cos(i)).toFixed(3);
    lines.push(
      `Compound ${String(i + 1).padStart(5, "0")},${tchar},${theta},${dcp},SLB-5ms,250`,
    );
  }
  return lines.join("\n") + "\n";
}

function sorted(values) {
  return values.slice().sort((a, b) => a - b);
}
// The nearest-rank percentile.
const percentile = (values, p) => {
  const s = sorted(values);
  return s[Math.min(s.length - 1, Math.ceil((p / 100) * s.length) - 1)];
};
const ms = (value) => `${value.toFixed(1)} ms`;
const summary = (times) =>
  `median ${ms(median(times))}, 90th percentile ${ms(percentile(times, 90))}, ` +
  `fastest ${ms(Math.min(...times))}, slowest ${ms(Math.max(...times))}`;

async function main() {
  const bare = await withBrowser(async (page) => {
    await open(page, "");
    await setOpen(page, "more", false);
    await setOpen(page, "efficiency", false);
    return keystrokes(page, keyCount);
  });

  const full = await withBrowser(async (page) => {
    await everyToolOpen(page);
    await page.click("#trAlkanes");
    await page.waitForSelector("#trPredictTable");
    const alkanes = await rowsOf(page, "#trPredictTable");
    return { alkanes, ...(await keystrokes(page, keyCount)) };
  });

  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tessaron-bench-solutes-"));
  const file = path.join(dir, `solutes-${compounds}.csv`);
  fs.writeFileSync(file, soluteFile(compounds));
  const loaded = await withBrowser(async (page) => {
    await everyToolOpen(page);
    // From the file input's change event to the frame after the predicted
    // table is in the page (its first rows, with a button for the rest).
    await page.evaluate((count) => {
      const shown = { change: 0, at: 0 };
      window.benchShown = shown;
      const input = document.getElementById("trSolutes");
      input.addEventListener(
        "change",
        () => (shown.change = performance.now()),
        true,
      );
      const done = () => {
        const table = document.getElementById("trPredictTable");
        // A long table shows its first rows and a button for the rest.
        const whole = table && table.tBodies[0].rows.length >= count;
        return whole || document.getElementById("trPredictTableMore") !== null;
      };
      const observer = new MutationObserver(() => {
        if (!shown.change || !done()) return;
        observer.disconnect();
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () =>
            (shown.at = performance.now() - shown.change);
          channel.port2.postMessage(0);
        });
      });
      observer.observe(document.getElementById("trPredict"), {
        childList: true,
        subtree: true,
      });
    }, compounds);
    await (await page.$("#trSolutes")).uploadFile(file);
    await page.waitForFunction(() => window.benchShown.at > 0);
    const shown = await page.evaluate(() => window.benchShown.at);
    const rows = await rowsOf(page, "#trPredictTable");
    return { shown, rows, ...(await keystrokes(page, Math.min(keyCount, 10))) };
  }).finally(() => fs.rmSync(dir, { recursive: true, force: true }));

  const line = (keys) =>
    `    to the next frame: ${summary(keys.times)}\n` +
    `    to the input handled: median ${ms(median(keys.handled))}, ` +
    `90th percentile ${ms(percentile(keys.handled, 90))}`;
  console.log();
  console.log(`A keystroke (${pagePath}), headless Chromium, 1000x800:`);
  console.log(`  bare page, ${bare.times.length} keys:`);
  console.log(line(bare));
  console.log(
    `  100-row program, every tool open, n-alkanes (${full.alkanes} rows), ${full.times.length} keys:`,
  );
  console.log(line(full));
  console.log(
    `  a file of ${compounds} compounds: the predicted table (${loaded.rows} rows) shown`,
  );
  console.log(
    `    ${ms(loaded.shown)} after the pick; then ${loaded.times.length} keys:`,
  );
  console.log(line(loaded));
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
