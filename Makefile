# Set-up and everyday commands. Each one first installs what is missing.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/dotwright

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

# Benchmarks run optimised, from a build folder of their own. The memory
# figure is taken in a process of its own, before anything else ran in it.
BENCH_DIR ?= build-release
bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCH_DIR) -j $(JOBS) --target bench_programs
	$(BENCH_DIR)/bin/dotwright_bench --benchmark_filter=ResidentMemory
	$(BENCH_DIR)/bin/dotwright_bench --benchmark_filter=-ResidentMemory --benchmark_min_time=0.2
	$(BENCH_DIR)/bin/dotwright_startup_bench $(BENCH_DIR)/bin/dotwright $(BENCH_DIR)/bin/dotwright_bare_window 21

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR)
