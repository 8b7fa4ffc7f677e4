// The README's van Deemter plot: the page's efficiency panel (web/js/
// efficiency.js) in headless Chromium, its plot written as a PNG.
//
//   NODE_PATH=web/node_modules node tools/images/van-deemter.js \
//     build-web/tessaron.html docs/images/van-deemter.png
//
// The column, gas, temperature and solute are the README's efficiency
// example: 30 m x 0.25 mm with a 0.25 um film (the film needs the program
// tool's `fi` key), helium at 1.2 ml/min, 100 degrees C, the reference
// viscosity, n-dodecane at k = 5. The column line of the panel is printed,
// so that the conditions the picture shows can be checked.
"use strict";

const path = require("node:path");
const { pathToFileURL } = require("node:url");
const puppeteer = require("puppeteer-core");

const [pagePath, out] = process.argv.slice(2);
const HASH = "#l=30&d=0.25&t=100&f=1.2&vm=ref&fi=0.25&es=C12H26&ek=5";

(async () => {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--lang=en-US"],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 900, height: 1200, deviceScaleFactor: 2 });
    await page.emulateMediaFeatures([
      { name: "prefers-color-scheme", value: "light" },
    ]);
    await page.goto(pathToFileURL(path.resolve(pagePath)).href + HASH);
    await page.waitForSelector("body[data-ready]");
    const plot = await page.waitForSelector("#effPlot svg");
    console.log(await page.$eval("#effHead li", (li) => li.textContent));
    await plot.screenshot({ path: out, omitBackground: false });
  } finally {
    await browser.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
