# The two commands of the README: `make run` and `make test`.
SHELL := /bin/bash
.DEFAULT_GOAL := run
.PHONY: run test deps build sanitize fuzz e2e bench art clean

FUZZ_SECONDS ?= 20

deps:
	@scripts/deps.sh

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default

run: build
	./build/pelmo

test: build
	ctest --preset default
	$(MAKE) --no-print-directory sanitize

sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize
	ctest --preset sanitize

bench: build
	./build/bench/pelmo_bench

# Redraws the piece sprites and the board background into resources/.
art: build
	cmake --build --preset default --target art

clean:
	rm -rf build build-sanitize build-fuzz
