# SPDX-License-Identifier: GPL-3.0-or-later
# Quorvane — build, test and demo entry points.
BUILD_DIR ?= build
# make demo's own tree: the core and quorvane-cli only.
DEMO_DIR  ?= build-demo
ASAN_DIR  ?= build-asan
FUZZ_DIR  ?= build-fuzz
# make fuzz: seconds per harness, or inputs per harness when FUZZ_RUNS is set; FUZZ_HARNESSES
# narrows the run to some of bfile, constant-files, uv-file and settings.
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?=
FUZZ_HARNESSES ?=
JOBS      ?= $(shell nproc)
PREFIX    ?= /usr/local
CMAKE_FLAGS ?=
ifeq ($(CI),true)
  CMAKE_FLAGS += -DQUORVANE_WERROR=ON
endif

.PHONY: all deps deps-core build build-asan test test-asan fuzz demo gui screenshot bench install uninstall package check-package bench-gui clean

all: build

deps:
	@bash scripts/install-deps.sh

# Only what the core and quorvane-cli need to build.
deps-core:
	@bash scripts/install-deps.sh core

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The core and CLI tests once more under AddressSanitizer + UndefinedBehaviorSanitizer.
build-asan: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON \
	  -DQUORVANE_CORE_ONLY=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_DIR) -j $(JOBS) --target core_tests

test-asan: build-asan
	cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -L core

test: build test-asan
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The libFuzzer harnesses of fuzz/, built with clang under ASan+UBSan, each run for a while.
fuzz: deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUORVANE_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	bash scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) "$(FUZZ_RUNS)" $(FUZZ_HARNESSES)

# The first result, with no more installed and built than it needs: the core and quorvane-cli alone in
# their own tree (no window, no tests; optimised lightly and without debug information, which halves
# the compile time), then the sample days through quorvane-cli.
demo: deps-core
	cmake -S . -B $(DEMO_DIR) -G Ninja -DQUORVANE_CORE_ONLY=ON -DQUORVANE_TESTS=OFF \
	  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" $(CMAKE_FLAGS)
	cmake --build $(DEMO_DIR) -j $(JOBS) --target quorvane-cli
	@bash scripts/demo.sh $(DEMO_DIR)

gui: build
	$(BUILD_DIR)/gui/quorvane

# Pictures of the window's pages for the manual, from the sample days (offscreen).
screenshot: build
	@bash scripts/screenshot.sh $(BUILD_DIR)

# Reading and evaluation in ms per file and MB/s, a year of one instrument (peak memory), and the
# year through quorvane-cli side by side with wc -w over the same files.
bench: build
	$(BUILD_DIR)/bench/quorvane_bench
	bash bench/year-run.sh $(BUILD_DIR)

# Installs under PREFIX (and DESTDIR, when set) what `make build` built. Brings the build up to date
# without configuring again, so `sudo make install` after `make build` leaves the build tree alone.
install:
	@test -f $(BUILD_DIR)/CMakeCache.txt || $(MAKE) build
	cmake --build $(BUILD_DIR) -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# Removes what the last `make install` installed, and the directories of its own it leaves empty.
uninstall:
	DESTDIR="$(DESTDIR)" bash scripts/uninstall.sh $(BUILD_DIR)

# The Debian package build/quorvane_<version>_<arch>.deb, and its checks.
package: build
	cd $(BUILD_DIR) && cpack -G DEB
	rm -rf $(BUILD_DIR)/_CPack_Packages

check-package: package
	bash scripts/check-package.sh $(BUILD_DIR)

# The graph page redrawn with a year of simulated files, offscreen: one line with the median and
# worst; then a year of corpus files through the window against quorvane-cli (time and memory).
bench-gui: build
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/graph_bench
	bash bench/window-year-run.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(DEMO_DIR) $(ASAN_DIR) $(FUZZ_DIR) demo-output
