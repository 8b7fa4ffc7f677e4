#!/usr/bin/env bash
# Installs the page's npm packages, pinned in web/package-lock.json (terser:
# the page's minifier; eslint, prettier, axe-core, puppeteer-core: the page's
# lint, format and browser tests), into web/node_modules with `npm ci`;
# nothing when they were installed from the same lock file before. The
# page's build runs it before it minifies (web/CMakeLists.txt). Needs node
# and npm (scripts/setup.sh web, format or web-test installs them).
set -euo pipefail
cd "$(dirname "$0")/../web"
stamp=node_modules/.tessaron-package-lock.json
if [[ -f "$stamp" ]] && cmp -s package-lock.json "$stamp"; then
  exit 0
fi
echo "npm-deps: installing web/package-lock.json into web/node_modules"
npm ci --no-audit --no-fund --loglevel=error
cp package-lock.json "$stamp"
