# The README's commands. `make run` and `make test` install whatever is missing first.
JOBS    ?= $(shell nproc)
BUILD   ?= build
ASAN    ?= build-asan
RELEASE ?= build-release
FUZZ    ?= build-fuzz

.PHONY: deps build run test test-core test-asan release smoke screenshots bench fuzz package install clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/vortell

# Every test: the full build, the core again under ASan and UBSan, the optimised
# build, and the real-window smoke tests.
test: build test-asan release
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory smoke

test-asan: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DVORTELL_CORE_ONLY=ON -DVORTELL_SANITIZE=ON
	cmake --build $(ASAN) -j $(JOBS)
	ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS)

# The real windows: under bare Xvfb, under openbox (window placement), on a real
# AT-SPI bus (screen readers) and under weston (Wayland). Each skips, saying why,
# where its tools are missing.
SMOKE_SCRIPTS = xvfb_smoke openbox_smoke atspi_smoke weston_smoke

smoke: build
	@if command -v Xvfb >/dev/null; then \
	  for s in $(SMOKE_SCRIPTS); do tests/smoke/$$s.sh $(BUILD) || exit 1; done; \
	else echo "smoke: skipped (no Xvfb)"; fi

# The README's pictures of the real windows, taken under Xvfb.
screenshots: build
	tests/smoke/screenshots.sh $(BUILD) docs

# The optimised build the benchmarks and the package come from. `make test` builds it
# too, since optimisation brings warnings (errors here) that the other builds never see.
release: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DVORTELL_BUILD_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

bench: release
	@for b in $(RELEASE)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

fuzz: deps
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DVORTELL_CORE_ONLY=ON -DVORTELL_FUZZ=ON -DVORTELL_BUILD_TESTS=OFF -DVORTELL_BUILD_BENCHMARKS=OFF
	cmake --build $(FUZZ) -j $(JOBS)
	@for f in $(FUZZ)/fuzz/*_fuzz; do [ -x "$$f" ] && "$$f" -max_total_time=$${FUZZ_SECONDS:-60} $(FUZZ)/corpus-$$(basename $$f); done

# The .deb, from the same release build as the benchmarks; written to $(RELEASE)/package.
package: release
	cpack --config $(RELEASE)/CPackConfig.cmake -G DEB -B $(RELEASE)/package

# `make install PREFIX=$HOME/.local` (default: the configured prefix, /usr/local);
# DESTDIR=... stages the tree elsewhere as usual.
install: build
	cmake --install $(BUILD)$(if $(PREFIX), --prefix "$(PREFIX)")

clean:
	rm -rf $(BUILD) $(ASAN) $(RELEASE) $(FUZZ)
