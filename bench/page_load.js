// The page's first result, measured in Debian's headless Chromium (driven by
// puppeteer-core from web/node_modules): RUNS loads of the page from file://,
// each in a browser of its own, each timed from the start of navigation to
// the page's own stamp body[data-ready] (performance.now() once the
// calculator's fields are filled and the method tools have computed). Prints
// every load and their median, then one recalculation in the engine and one
// input event through the page, each the mean of many.
//
//   NODE_PATH=web/node_modules node bench/page_load.js PAGE [RUNS]
//
// PAGE is build-web/tessaron.html (make web). A figure, never a test: it
// fails only when the page does not load.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { withBrowser: withFreshBrowser, median } = require("./browser.js");

const [pagePath, runsText = "10"] = process.argv.slice(2);
if (!pagePath || !fs.existsSync(pagePath)) {
  console.error(
    "usage: node bench/page_load.js PAGE [RUNS]  (PAGE: build-web/tessaron.html, make web)",
  );
  process.exit(2);
}
const runs = Math.max(1, Number.parseInt(runsText, 10) || 10);
const pageUrl = pathToFileURL(path.resolve(pagePath)).href;

// The page loaded in a fresh browser, then RUN(page).
const withBrowser = (run) =>
  withFreshBrowser(async (page) => {
    await page.goto(pageUrl);
    await page.waitForSelector("body[data-ready]");
    return run(page);
  });

async function main() {
  const loads = [];
  for (let i = 0; i < runs; i++) {
    loads.push(
      await withBrowser((page) =>
        page.$eval("body", (body) => Number(body.dataset.ready)),
      ),
    );
  }
  const [engine, inputEvent] = await withBrowser((page) =>
    page.evaluate(() => {
      const { calc, FIELD } = window.tessaronEngine();
      const count = 1000;
      let t0 = performance.now();
      for (let i = 0; i < count; i++)
        calc.type(FIELD.edLen, String(30 + (i % 7)));
      const inEngine = (performance.now() - t0) / count;
      const el = document.getElementById("edLen");
      t0 = performance.now();
      for (let i = 0; i < count / 10; i++) {
        el.value = String(30 + (i % 7));
        el.dispatchEvent(new Event("input"));
      }
      return [inEngine, (performance.now() - t0) / (count / 10)];
    }),
  );
  const size = fs.statSync(pagePath).size;
  console.log();
  console.log(
    `The page's first result (${pagePath}, ${Math.round(size / 1000)} KB), headless Chromium:`,
  );
  console.log(
    `  loads, ms:                       ${loads.map((t) => t.toFixed(1)).join(" ")}`,
  );
  console.log(
    `  median of ${String(runs).padEnd(3)} loads:            ${median(loads).toFixed(1)} ms`,
  );
  console.log(`  one recalculation in the engine: ${engine.toFixed(3)} ms`);
  console.log(
    `  one input event through the page: ${inputEvent.toFixed(3)} ms`,
  );
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
