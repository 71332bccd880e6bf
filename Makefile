# Entry points for a fresh Debian 12 machine: each target installs what is
# missing, builds, and does its job. See README.md.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
BUILD := build

.PHONY: all deps build run test test-desktops bench fuzz install clean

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

# Not part of test: the window, placement and confinement cases under each
# X11 window manager and with none, as a table. Installs the managers.
test-desktops: build
	@scripts/install-desktop-deps.sh
	tests/desktops/run.sh $(BUILD)/pathedit $(BUILD)/tests/e2e/e2e_screen_probe

bench: build
	scripts/run-bench.sh

fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzz.sh

install: build
	cmake --install $(BUILD)

clean:
	rm -rf build build-*
