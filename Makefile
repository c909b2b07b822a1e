# The two everyday commands are `make run` and `make test`; both install what is missing first.
BUILD_DIR := build/native
# Debian's Emscripten finds its own JavaScript helpers here.
export NODE_PATH := /usr/share/nodejs
CLI := $(BUILD_DIR)/cli/vespera-cli
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all bootstrap wasm web configure build run chart test bench solar-terms clean

all: build

bootstrap:
	@scripts/bootstrap

# The engine for the page, then the page, then the native programs (the host embeds web/dist).
wasm: bootstrap
	@cmake --preset wasm >/dev/null
	@cmake --build --preset wasm -j $(JOBS)

web: wasm
	@if [ -f web/package.json ]; then cd web && npm run --silent build; fi

configure: web
	@cmake --preset native >/dev/null

build: configure
	@cmake --build --preset native -j $(JOBS)

# Opens the desktop window. Without a display use `xvfb-run make run` or QT_QPA_PLATFORM=offscreen.
# Chromium refuses to sandbox itself as root, so a root shell (a container) runs it unsandboxed.
run: build
	@if [ "$$(id -u)" -eq 0 ] && [ -z "$$QTWEBENGINE_DISABLE_SANDBOX" ]; then \
	  echo "make run: root のため Qt WebEngine のサンドボックスを無効にして起動します"; \
	  export QTWEBENGINE_DISABLE_SANDBOX=1; fi; \
	$(BUILD_DIR)/app/vespera

# The default chart as JSON, through the command-line tool.
chart: build
	@$(CLI) chart --date 1990-06-15 --time 12:00 --gender female

test: build
	@ctest --preset native -j $(JOBS)
	@if [ -f web/package.json ]; then cd web && npm run --silent typecheck && npm test --silent && npm run --silent e2e \
	  && npm run --silent e2e:desktop; fi

# The Debian package, written to build/package/ (install with `sudo apt install ./build/package/vespera_*.deb`).
.PHONY: package
package: build
	@cpack --config $(BUILD_DIR)/CPackConfig.cmake -G DEB -B build/package
	@ls build/package/*.deb

bench: build
	@$(BUILD_DIR)/core/bench/vespera_core_bench --benchmark_counters_tabular=true

# Recomputes the compiled-in solar-term calendar from the ephemeris.
solar-terms: build
	@$(BUILD_DIR)/tools/solar-terms/solar-terms --out core/data/solar-terms.json

clean:
	@rm -rf build web/dist web/src/engine/wasm

.PHONY: kill-trial bench-register bench-register-views fuzz-import
XVFB := xvfb-run -a -s "-screen 0 1600x1000x24"

# Kills the host ten times while the page saves 1,000 clients; every save the page saw must survive.
kill-trial: build
	@cd web && $(XVFB) node --experimental-websocket e2e/register-kill-trial.mjs

# Register figures in the real host with 10,000 generated clients: load, search, background tags.
bench-register: build
	@cd web && $(XVFB) node --experimental-websocket e2e/register-bench.mjs

# The register views with 10,000 generated clients: opening the 名簿 tab, scrolling, sorting, searching.
bench-register-views: build
	@cd web && $(XVFB) node --experimental-websocket e2e/register-views-bench.mjs

# 100,000 generated CSV and JSON files through the import and the restore; prints the counts.
fuzz-import: wasm
	@cd web && npx vite-node scripts/fuzz-import.ts
