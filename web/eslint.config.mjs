// ESLint for the page's script (js/, CommonJS modules run in the browser by
// the loader in page.html), its unit tests under node (test/) and the
// browser tests (browser-test.js and the tools' cases in browser/, node
// driving Chromium; the callbacks they hand to the page run there), with
// chromium.js, how they start it, and minify.js, the page's minifier.
// `make test-web` runs it (web.lint).
import js from "@eslint/js";
import globals from "globals";

export default [
  { ignores: ["node_modules/"] },
  js.configs.recommended,
  {
    languageOptions: { ecmaVersion: 2022, sourceType: "commonjs" },
    rules: {
      eqeqeq: "error",
      "no-var": "error",
      "prefer-const": "error",
      "no-shadow": "error",
      strict: ["error", "global"],
      "no-unused-vars": ["error", { caughtErrors: "all" }],
    },
  },
  { files: ["js/**/*.js"], languageOptions: { globals: globals.browser } },
  {
    files: ["test/**/*.js", "replay-pre.js", "chromium.js", "minify.js"],
    languageOptions: { globals: globals.node },
  },
  {
    files: ["browser-test.js", "browser/**/*.js"],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
  { files: ["eslint.config.mjs"], languageOptions: { sourceType: "module" } },
];
