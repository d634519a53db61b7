# Set-up and everyday commands. Each one first installs what is missing.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
JOBS ?= $(shell nproc)

.PHONY: all deps fuzz-deps configure build run test bench sanitize fuzz-build clean

all: build

deps:
	bash scripts/install-deps.sh

fuzz-deps:
	bash scripts/install-deps.sh fuzz

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/dotwright

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

# Benchmarks run optimised, from a build folder of their own. Each memory
# figure is taken in a process of its own, before anything else ran in it.
BENCH_DIR ?= build-release
bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCH_DIR) -j $(JOBS) --target bench_programs
	$(BENCH_DIR)/bin/dotwright_bench --benchmark_filter=ResidentMemoryAfterOpening
	$(BENCH_DIR)/bin/dotwright_bench --benchmark_filter=PeakResidentMemoryOpening
	$(BENCH_DIR)/bin/dotwright_bench --benchmark_filter=-ResidentMemory --benchmark_min_time=0.2
	$(BENCH_DIR)/bin/dotwright_startup_bench $(BENCH_DIR)/bin/dotwright $(BENCH_DIR)/bin/dotwright_bare_window 21

# The whole suite, the check-*.sh scripts included, built with g++'s
# AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its own; the
# first error stops the test it happens in. Only leaks inside system
# libraries are suppressed (tests/sanitize/lsan.supp).
sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
	    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && \
	    ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
	    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp \
	    ctest --output-on-failure -j $(JOBS) --timeout 600

# The fuzz harnesses of tests/fuzz as libFuzzer programs (clang, model code
# only): $(FUZZ_DIR)/bin/<Name>Fuzz. See the README for a run.
fuzz-build: fuzz-deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDW_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_DIR) -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
