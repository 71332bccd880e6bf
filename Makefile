# Entry points for a fresh Debian 12 machine: each target installs what is
# missing, builds, and does its job. See README.md.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
BUILD := build

.PHONY: all deps build run test bench fuzz mutation install clean

all: build

deps:
	@scripts/install-deps.sh
	@scripts/fetch-font.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/pathedit ]; then exec $(BUILD)/pathedit; \
	 else echo "pathedit: the window is not built yet"; exit 1; fi

# Every test: the normal build with its end-to-end suite, the unit and widget
# tests again under ASan and UBSan, the core alone without Qt, and a short
# run of each fuzzer.
test: build
	scripts/run-tests.sh

bench: build
	scripts/run-bench.sh

fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzz.sh

# Each one-line mutant of tests/mutation/mutants.txt against the test suite,
# in copies of the tree under build-mutation; not part of `make test`.
mutation: deps
	scripts/mutation.sh

install: build
	cmake --install $(BUILD)

clean:
	rm -rf build build-*
