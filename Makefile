# The two everyday commands are `make run` and `make test`; both install what is missing first.
BUILD_DIR := build/native
CLI := $(BUILD_DIR)/cli/vespera-cli
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all bootstrap configure build run test bench solar-terms clean

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake --preset native >/dev/null

build: configure
	@cmake --build --preset native -j $(JOBS)

# Until the desktop window exists, the default chart is shown through the CLI.
run: build
	@$(CLI) chart --date 1990-06-15 --time 12:00 --gender female

test: build
	@ctest --preset native -j $(JOBS)

bench: build
	@$(BUILD_DIR)/core/bench/vespera_core_bench --benchmark_counters_tabular=true

# Recomputes the compiled-in solar-term calendar from the ephemeris.
solar-terms: build
	@$(BUILD_DIR)/tools/solar-terms/solar-terms --out core/data/solar-terms.json

clean:
	@rm -rf build
