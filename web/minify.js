// Minifies a script for the page as assemble.cmake puts it together: terser
// (pinned in package-lock.json) drops the comments and blanks, compresses
// and shortens the names inside functions. The names a script leaves at
// its top (define, TessaronEngine) are kept: the page's other scripts use
// them. Strings that could end the <script> early stay escaped.
//
//   node minify.js IN OUT
"use strict";

const fs = require("node:fs");

async function main([input, output]) {
  if (!input || !output) throw new Error("usage: node minify.js IN OUT");
  let terser;
  try {
    terser = require("terser");
  } catch {
    throw new Error("terser is missing: run scripts/npm-deps.sh");
  }
  const result = await terser.minify(fs.readFileSync(input, "utf8"), {
    ecma: 2020,
    toplevel: false,
    compress: { passes: 2 },
    mangle: true,
    format: { comments: false, inline_script: true },
  });
  fs.writeFileSync(output, result.code);
}

main(process.argv.slice(2)).catch((error) => {
  console.error(`minify: ${error.message}`);
  process.exit(1);
});
