# Two commands for a fresh Debian 12 machine: `make run` and `make test`.
# Each first installs whatever Debian packages it needs (scripts/setup.sh).

PRESET := $(if $(CI),ci,dev)
# The builds outside the presets dev and ci turn warnings into errors in CI too.
WERROR := -DTESSARON_WERROR=$(if $(CI),ON,OFF)
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build test run sanitize clean format format-check package

all: build

build:
	@bash scripts/setup.sh build
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

# The package test (tests/package) packs build/ and lints it. In CI, where
# .ci/run has `make package` build and lint build-package's deb first, it
# checks that deb instead (TESSARON_DEB), so that CI packs and lints once.
PACKAGE_DEB := $(if $(CI),TESSARON_DEB="$$(ls -t $(CURDIR)/build-package/tessaron_*_amd64.deb 2>/dev/null | head -n1)")

test:
	@bash scripts/setup.sh test
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)
	$(PACKAGE_DEB) ctest --preset $(PRESET)

run:
	@bash scripts/setup.sh run
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS) --target tessaron
	@bash scripts/run.sh build/bin/tessaron

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build folder of its own; any report fails the run. The package test
# is left out there (tests/package/CMakeLists.txt).
sanitize:
	@bash scripts/setup.sh test
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# The Debian package, from a release build of its own (build-package) with
# Debian's hardening flags, then checked by lintian.
package:
	@bash scripts/setup.sh package
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	TESSARON_PACKAGE_CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	TESSARON_PACKAGE_LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" cmake --preset package $(WERROR)
	cmake --build --preset package -j $(JOBS)
	cd build-package && cpack
	lintian --tag-display-limit 0 build-package/tessaron_*.deb

# The C++ with clang-format; the page's script, style sheet and markup
# (web/) with prettier, as pinned in web/package-lock.json.
PRETTIER := web/node_modules/.bin/prettier
WEB_FORMATTED := git ls-files 'web/*.js' 'web/*.mjs' 'web/*.css' 'web/*.html'

format:
	@bash scripts/setup.sh format
	@bash scripts/npm-deps.sh
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
	$(WEB_FORMATTED) | xargs $(PRETTIER) --log-level warn --write

format-check:
	@bash scripts/setup.sh format
	@bash scripts/npm-deps.sh
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
	$(WEB_FORMATTED) | xargs $(PRETTIER) --check

clean:
	rm -rf build build-asan build-package build-fuzz build-bench build-web web/node_modules

# Fuzzing (clang's libFuzzer, with ASan and UBSan) in build-fuzz: builds the
# targets of fuzz/ and runs each for FUZZ_SECONDS from the seeds in
# fuzz/corpus/. Crash inputs land in build-fuzz/fuzz-artifacts/.
FUZZ_SECONDS ?= 60

.PHONY: fuzz bench

fuzz:
	@bash scripts/setup.sh fuzz
	cmake --preset fuzz $(WERROR)
	cmake --build --preset fuzz -j $(JOBS)
	@bash fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

# Benchmarks (Google Benchmark), tessaron-calc over 100,000 temperatures and
# the start-up measurement under Xvfb, in a Release build of its own,
# build-bench; then the page's first result in headless Chromium
# (bench/page_load.js) and its answer to keystrokes, over a 100-row program
# with every tool open and with a large solute file (bench/page_keys.js), on
# build-web/tessaron.html as `make web` leaves it (built there only when it is
# missing or older than its sources).
# CLI_RUNS, STARTUP_RUNS and PAGE_RUNS: runs of each; PAGE_KEYS keystrokes
# and PAGE_COMPOUNDS compounds in the generated solute file.
STARTUP_RUNS ?= 11
CLI_RUNS ?= 3
PAGE_RUNS ?= 10
PAGE_KEYS ?= 30
PAGE_COMPOUNDS ?= 5000

bench:
	@bash scripts/setup.sh bench web-test
	cmake --preset bench $(WERROR)
	cmake --build --preset bench -j $(JOBS)
	build-bench/bin/tessaron_bench $(BENCH_ARGS)
	@bash bench/cli.sh build-bench/bin $(CLI_RUNS)
	@bash bench/startup.sh build-bench/bin $(STARTUP_RUNS)
	$(MAKE) web
	@bash scripts/npm-deps.sh
	NODE_PATH=$(CURDIR)/web/node_modules node bench/page_load.js build-web/tessaron.html $(PAGE_RUNS)
	NODE_PATH=$(CURDIR)/web/node_modules node bench/page_keys.js build-web/tessaron.html $(PAGE_KEYS) $(PAGE_COMPOUNDS)

# The page in a browser (web/): build-web/tessaron.html, one file, built with
# Debian's emscripten; test-web also runs the golden replays under node and
# the page's tests in headless Chromium, checked against build/bin's native
# tools when they are there. Another node than Debian's needs NODE_PATH for
# emscripten's own scripts.
WEB_ENV := NODE_PATH=$(if $(NODE_PATH),$(NODE_PATH):)/usr/share/nodejs

.PHONY: web test-web

web:
	@bash scripts/setup.sh web
	$(WEB_ENV) emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
	  -DTESSARON_WERROR=$(if $(CI),ON,OFF) -DTESSARON_NATIVE_BIN=$(CURDIR)/build/bin
	$(WEB_ENV) cmake --build build-web -j $(JOBS)

test-web: web
	@bash scripts/setup.sh web-test
	@bash scripts/npm-deps.sh
	ctest --test-dir build-web --output-on-failure --no-tests=error -j $(JOBS)
