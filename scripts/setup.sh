#!/usr/bin/env bash
# Installs the Debian packages that a make target needs and that are missing.
# Usage: scripts/setup.sh GROUP...   (groups: build test run package bench fuzz format
# web web-test)
# Runs apt-get update only when something has to be installed; uses sudo when
# not root; says what is missing when it cannot install.
set -euo pipefail

declare -A group
# build: librsvg2-bin renders the PNG icons; libxcb1-dev is for the start-up's
# X server probe; qt6-l10n-tools has lrelease for the window's translations;
# libfmt-dev and libcli11-dev are the message writer's printf and the
# command line's options. package:
# dpkg-dev (dpkg-shlibdeps, dpkg-buildflags) and file for CPack, lintian to
# check the result. test: the window under Xvfb, the package checks, Qt's
# translations, and python3 with mpmath for the independent models.
group[build]="cmake make g++ pkg-config libgtest-dev libfmt-dev qt6-base-dev qt6-base-dev-tools libgl-dev librsvg2-bin libxcb1-dev libcli11-dev qt6-l10n-tools"
group[package]="${group[build]} dpkg-dev file lintian"
group[test]="${group[package]} python3 python3-mpmath locales xvfb xauth xdotool x11-utils fonts-dejavu-core fonts-dejavu-extra desktop-file-utils appstream qt6-translations-l10n"
group[run]="${group[build]} fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n"
group[bench]="${group[test]} libbenchmark-dev"
group[fuzz]="${group[build]} clang libclang-rt-14-dev"
group[format]="clang-format npm"
# format: npm for the pinned prettier (scripts/npm-deps.sh). web: Debian's
# emscripten (with its node) builds the page, npm for the pinned terser that
# minifies its script (scripts/npm-deps.sh); web-test: headless Chromium and
# npm for the pinned packages of the page's tests (puppeteer-core drives
# Chromium, axe-core audits the page, eslint checks its script).
group[web]="cmake make emscripten npm"
group[web-test]="${group[web]} chromium npm fonts-dejavu-core"

wanted=()
for g in "${@:-build}"; do
  [[ -n "${group[$g]+x}" ]] || { echo "setup: unknown group '$g'" >&2; exit 2; }
  for p in ${group[$g]}; do wanted+=("$p"); done
done

missing=()
for p in $(printf '%s\n' "${wanted[@]}" | sort -u); do
  # A node from elsewhere than Debian (NodeSource's, say) brings its own npm
  # and conflicts with Debian's package of it.
  [[ "$p" == npm ]] && command -v npm >/dev/null 2>&1 && continue
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
elif command -v sudo >/dev/null 2>&1 && [[ -t 0 ]]; then
  sudo=(sudo)
else
  echo "setup: these Debian packages are missing: ${missing[*]}" >&2
  echo "setup: run as root, or give this user sudo, or install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: done"
