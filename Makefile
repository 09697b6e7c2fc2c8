# The two commands of the README: `make run` and `make test`.
SHELL := /bin/bash
.DEFAULT_GOAL := run
.PHONY: run test deps build program format-check sanitize fuzz e2e bench art install package clean

FUZZ_SECONDS ?= 20
PREFIX ?= /usr/local

deps:
	@scripts/deps.sh

# Everything: the program, its tests and benchmarks.
build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default

# Only what the window needs, so a first `make run` does not wait for every test program.
program: deps
	cmake --preset default >/dev/null
	cmake --build --preset default --target pelmo

run: program
	./build/pelmo

test: build
	$(MAKE) --no-print-directory format-check
	ctest --preset default
	$(MAKE) --no-print-directory sanitize
	$(MAKE) --no-print-directory fuzz
	$(MAKE) --no-print-directory e2e

# Every C++ file of ours as .clang-format states it; `clang-format -i` on a file fixes it.
format-check: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# The real program under Xvfb, driven as a user drives it (tests/e2e/). PELMO_MONKEY_ACTS
# and PELMO_MONKEY_SEED steer the random run.
e2e: build
	PYTHONDONTWRITEBYTECODE=1 python3 tests/e2e/run.py

sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize
	ctest --preset sanitize

# Runs every fuzz target for FUZZ_SECONDS, each with its own corpus under build-fuzz/,
# and shows the end of the target's log when it finds a fault.
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz
	@fuzzers=$$(find build-fuzz/fuzz -maxdepth 1 -type f -executable | sort); \
	[ -n "$$fuzzers" ] || { echo "no fuzz targets in build-fuzz/fuzz" >&2; exit 1; }; \
	mkdir -p build-fuzz/crashes; \
	for f in $$fuzzers; do \
	  name=$$(basename $$f); mkdir -p build-fuzz/corpus/$$name; \
	  echo "$$name: $(FUZZ_SECONDS) s"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build-fuzz/crashes/$$name- \
	    build-fuzz/corpus/$$name >build-fuzz/corpus/$$name.log 2>&1 \
	    || { tail -n 40 build-fuzz/corpus/$$name.log; exit 1; }; \
	  grep -h '^Done' build-fuzz/corpus/$$name.log; \
	done

bench: build
	./build/bench/pelmo_bench
	./build/bench/pelmo_view_bench

# Redraws the piece sprites, the board background and the icon into resources/.
art: build
	cmake --build --preset default --target art

# The program, its launcher entry, icon, metainfo and manual under PREFIX.
install: build
	cmake --install build --prefix "$(PREFIX)"

# A Debian package in build/.
package: build
	cmake --build --preset default --target package

clean:
	rm -rf build build-sanitize build-fuzz
