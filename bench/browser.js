// What the page's benchmarks (page_load.js, page_keys.js) share: a page in
// Debian's headless Chromium, driven by puppeteer-core from web/node_modules,
// in a browser and a profile folder of its own that go when the run ends.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");
const chromiumOptions = require("../web/chromium.js");

// RUN(page) on a blank page of a fresh browser; its answer.
async function withBrowser(run) {
  const profile = fs.mkdtempSync(
    path.join(os.tmpdir(), "tessaron-bench-chromium-"),
  );
  const browser = await puppeteer.launch(chromiumOptions(profile));
  try {
    return await run(await browser.newPage());
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function median(values) {
  const s = values.slice().sort((a, b) => a - b);
  return (s[(s.length - 1) >> 1] + s[s.length >> 1]) / 2;
}

module.exports = { withBrowser, median };
