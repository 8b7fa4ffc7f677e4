# Two commands for a fresh Debian 12 machine: `make run` and `make test`.
# Each first installs whatever Debian packages it needs (scripts/setup.sh).

PRESET := $(if $(CI),ci,dev)
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build test run sanitize clean format format-check

all: build

build:
	@bash scripts/setup.sh build
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

test:
	@bash scripts/setup.sh test
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)
	ctest --preset $(PRESET)

run:
	@bash scripts/setup.sh run
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS) --target tessaron
	@bash scripts/run.sh build/bin/tessaron

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build folder of its own; any report fails the run.
sanitize:
	@bash scripts/setup.sh test
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build build-asan
