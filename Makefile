# Entry points for a fresh Debian 12 machine: each target installs what is
# missing, builds, and does its job. See README.md.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
BUILD := build
RELEASE := build-release
PREFIX ?= /usr/local
export DESTDIR

.PHONY: all deps run-deps program build run test test-desktops bench fuzz mutation release install uninstall package clean

all: build

# What building and running need; the font may fail to come, the program
# then draws with its fallback face.
run-deps:
	@scripts/install-deps.sh run
	@scripts/fetch-font.sh --optional

# Everything: tests, benchmarks and fuzzers too; the tests need the font.
deps:
	@scripts/install-deps.sh test
	@scripts/fetch-font.sh

# Only the program. Tests and benchmarks stay off unless build/ already has them.
program: run-deps
	@scripts/configure.sh $(BUILD) -DPATHEDIT_TESTS?=OFF -DPATHEDIT_BENCH?=OFF
	@JOBS=$(JOBS) scripts/build.sh $(BUILD) pathedit

build: deps
	@scripts/configure.sh $(BUILD) -DPATHEDIT_TESTS=ON -DPATHEDIT_BENCH=ON
	@JOBS=$(JOBS) scripts/build.sh $(BUILD)

run: program
	@exec $(BUILD)/pathedit

# Every test: the normal build with its end-to-end suite, the unit and widget
# tests again under ASan and UBSan, the core alone without Qt, and a short
# run of each fuzzer.
test: build
	@scripts/run-tests.sh

# Not part of test: the window, placement and confinement cases under each
# X11 window manager and with none, as a table. Installs the managers.
test-desktops: build
	@scripts/install-deps.sh desktops
	tests/desktops/run.sh $(BUILD)/pathedit $(BUILD)/tests/e2e/e2e_screen_probe \
	  $(BUILD)/tests/wayland/wayland_pointer_driver

bench: build
	scripts/run-bench.sh

fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzz.sh

# Each one-line mutant of tests/mutation/mutants.txt against the test suite,
# in copies of the tree under build-mutation; not part of `make test`.
mutation: deps
	scripts/mutation.sh

# The optimised program as it is installed and packaged, in its own directory.
release: run-deps
	@scripts/configure.sh $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DPATHEDIT_TESTS=OFF -DPATHEDIT_BENCH=OFF
	@JOBS=$(JOBS) scripts/build.sh $(RELEASE)

# Copies the stripped release build into $(DESTDIR)$(PREFIX); under sudo the
# build runs as the owner of the source tree, never as root.
install:
	@scripts/install.sh install "$(PREFIX)"

uninstall:
	@scripts/install.sh uninstall "$(PREFIX)"

# build-release/pathedit_<version>_<arch>.deb, checked by lintian.
package:
	@scripts/install-deps.sh package
	@scripts/fetch-font.sh
	@$(MAKE) --no-print-directory release
	@scripts/make-package.sh

clean:
	rm -rf build build-*
