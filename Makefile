# SPDX-License-Identifier: MIT
# The README's commands. `make run` and `make test` install whatever is missing first.
JOBS    ?= $(shell nproc)
BUILD   ?= build
ASAN    ?= build-asan
RELEASE ?= build-release
FUZZ    ?= build-fuzz
# Warnings stop the developers' builds (a plain `cmake` build leaves them warnings);
# WERROR=OFF builds with a compiler newer than the tree has seen.
WERROR  ?= ON
# `make tidy` checks the brace rule with clang-tidy (.clang-tidy) over the files changed
# since the branch left main; TIDY=all over every file, TIDY=OFF not at all.
TIDY    ?= changed
# The debug information of the main build and the ASan one: line tables, which give
# backtraces (the sanitizers' reports included) and stepping by line and cost next to
# nothing, where full information (-g, the variables too) makes a compile up to half as
# long again. DEBUG_INFO=-g for a debugger's session.
DEBUG_INFO ?= -g1
CONFIGURE = cmake -S . -DVORTELL_WERROR=$(WERROR)
# The optimised build's one configuration, for `make run` and `make release` alike, so
# that neither undoes the other's.
RELEASE_CONFIGURE = $(CONFIGURE) -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
  -DVORTELL_BUILD_WINDOW_TESTS=OFF -DVORTELL_INSTALL_GAMEDIR=games

.PHONY: deps build run test format-check tidy test-asan test-release release smoke screenshots bench fuzz package package-check test-debian13 install clean

deps:
	@scripts/install-deps

build: deps
	$(CONFIGURE) -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVORTELL_BUILD_BENCHMARKS=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $(DEBUG_INFO) -DNDEBUG"
	cmake --build $(BUILD) -j $(JOBS)

# The game alone, from the optimised build folder that `make test` and the package use:
# no tests, benchmarks or clang-tidy are built before it starts.
run: deps
	$(RELEASE_CONFIGURE)
	cmake --build $(RELEASE) -j $(JOBS) --target vortell
	$(RELEASE)/app/vortell

# Every test: the full build, the core again under ASan and UBSan and in the optimised
# build, the real-window smoke tests, and the package's checks. Each room is compiled
# once per kind of build: the main one, the ASan one and the optimised one.
test: build test-asan test-release format-check tidy
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory smoke
	@$(MAKE) --no-print-directory package-check

# Every C++ file as .clang-format has it (`clang-format -i FILE` mends one).
format-check: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
	@echo "format-check: every C++ file follows .clang-format"

# One tree under ASan and UBSan: the core's tests and tools, and the game's own start-up
# for the saves that run while the program ends (its display gone, X11 and Wayland). The
# window tests, which the main build runs, are not built here.
test-asan: deps
	$(CONFIGURE) -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DVORTELL_CORE_ONLY=OFF -DVORTELL_SANITIZE=ON \
	  -DVORTELL_BUILD_WINDOW_TESTS=OFF "-DCMAKE_CXX_FLAGS_DEBUG=$(DEBUG_INFO)"
	cmake --build $(ASAN) -j $(JOBS)
	ctest --test-dir $(ASAN) --output-on-failure --no-tests=error -j $(JOBS) -L core
	ctest --test-dir $(ASAN) --output-on-failure --no-tests=error -j $(JOBS) -R '^session_end\.lost_display'

# The brace rule, apart from the compiles so that a cached compile stays cached.
tidy: build
	@if [ "$(TIDY)" = OFF ]; then echo "tidy: skipped (TIDY=OFF)"; \
	else JOBS=$(JOBS) scripts/tidy $(BUILD) $(filter all,$(TIDY)); fi

# The real windows: under bare Xvfb (at ratio 1 and at scaled ratios), under openbox
# (window placement), on a real AT-SPI bus (screen readers), by ear through Orca and
# under weston (Wayland).
# Each skips, saying why, where its tools are missing, and fails instead under
# VORTELL_STRICT=1 (.ci/run's), where install-deps has installed them all.
SMOKE_SCRIPTS = xvfb_smoke scaled_smoke openbox_smoke atspi_smoke orca_smoke weston_smoke

smoke: build
	@if command -v Xvfb >/dev/null; then \
	  for s in $(SMOKE_SCRIPTS); do tests/smoke/$$s.sh $(BUILD) || exit 1; done; \
	elif [ "$${VORTELL_STRICT:-}" = 1 ]; then echo "smoke: FAIL: no Xvfb under VORTELL_STRICT=1" >&2; exit 1; \
	else echo "smoke: skipped (no Xvfb)"; fi

# The README's pictures of the real windows, taken under Xvfb.
screenshots: build
	tests/smoke/screenshots.sh $(BUILD) docs

# The optimised build the benchmarks and the package come from, with the core's tests:
# `make test` builds it too, since optimisation brings warnings that the other builds
# never see, and runs the core tests there, since optimisation-dependent faults show
# only there. The window tests, which the main build runs, are not built again here;
# the benchmarks are built here only, and the test that their two programs draw the same
# first frame runs here.
release: deps
	$(RELEASE_CONFIGURE)
	cmake --build $(RELEASE) -j $(JOBS)

test-release: release
	ctest --test-dir $(RELEASE) --output-on-failure -j $(JOBS) -L core
	ctest --test-dir $(RELEASE) --output-on-failure --no-tests=error -j $(JOBS) -R '^bench_'

bench: release
	@for b in $(RELEASE)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

fuzz: deps
	$(CONFIGURE) -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DVORTELL_CORE_ONLY=ON -DVORTELL_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ) -j $(JOBS)
	@for f in $(FUZZ)/fuzz/*_fuzz; do [ -x "$$f" ] && "$$f" -max_total_time=$${FUZZ_SECONDS:-60} $(FUZZ)/corpus-$$(basename $$f); done

# The Debian packages as Debian builds them: dpkg-buildpackage with debian/ over a copy
# of the tree's files, its tests run by dh_auto_test (DEB_BUILD_OPTIONS=nocheck leaves
# them out). Written to $(RELEASE)/package, which holds only the newest: the source
# package, vortell_VERSION_ARCH.deb, its debug symbols' .deb and the .changes.
package: deps
	scripts/build-package $(RELEASE)/package $(JOBS)

# The package's checks over the .changes: lintian, piuparts, the metainfo, desktop entry
# and manual page validators, the layout and the unpacked game's --version.
package-check: package
	tests/package/check_package.sh $(RELEASE)/package/vortell_*.changes

# The whole `make test` (VORTELL_STRICT passed through) on Debian 13, in a debootstrap root cached in
# $(VORTELL_ROOT_CACHE)/debian13 (default /var/cache/vortell), on a clean clone of HEAD.
test-debian13: deps
	scripts/test-debian13 $(JOBS)

# `make install PREFIX=$HOME/.local` (default: the configured prefix, /usr/local);
# DESTDIR=... stages the tree elsewhere as usual.
install: build
	cmake --install $(BUILD)$(if $(PREFIX), --prefix "$(PREFIX)")

clean:
	rm -rf $(BUILD) $(ASAN) $(RELEASE) $(FUZZ)
