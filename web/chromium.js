// How the page's browser tests (browser-test.js) and the page's benchmark
// (bench/page_load.js) start Debian's headless Chromium: puppeteer-core's
// launch options for a fresh profile folder, in a language and a locale.
"use strict";

module.exports = function chromiumOptions(profile, lang = "en-US", locale = "en_US.UTF-8") {
  return {
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      `--lang=${lang}`,
    ],
    env: { ...process.env, LANG: locale, LANGUAGE: lang },
  };
};
