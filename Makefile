# make run   installs what is missing, builds the programs and the demos, starts the launcher
# make test  installs what is missing, builds and runs every test
# make test-sanitize   the same with AddressSanitizer and UndefinedBehaviorSanitizer
# make test-thread     the same with ThreadSanitizer
# make test-loaded     the X server tests again, three times each, beside two busy loops a processor
# JOBS=n sets the parallel compile and test jobs (default: the number of processors);
# BUILD=dir the build folder of run, test and bench (default: build).
JOBS ?= $(shell nproc)
BUILD ?= build
SAN_BUILD ?= build-sanitize
CMAKE_FLAGS ?=
# What the sanitizer runs leave out: the checks of outside tools (label external), which
# test those tools' view of our files rather than our memory or threads.
SAN_CTEST ?= -LE external

.PHONY: all setup setup-run build build-run run test test-loaded test-sanitize test-thread fuzz bench clean

all: build

# setup-run installs what the programs need; setup adds the test tools and benchmark peers.
setup-run:
	@bash scripts/setup.sh run

setup:
	@bash scripts/setup.sh test

# The programs and the demos only. A build folder that make test configured keeps its
# tests (nothing is reconfigured, nothing else relinked); a new one is configured without
# them, since make run installs no test tools.
build-run: setup-run
	@if [ -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) $(CMAKE_FLAGS); \
	else cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXA_TESTS=OFF $(CMAKE_FLAGS); fi
	cmake --build $(BUILD) -j $(JOBS) --target programs demos

# Everything: the programs, the tests and the benchmarks.
build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXA_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build-run
	@bash scripts/run.sh $(BUILD)/dist

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The X server tests on a busy machine: two busy loops a processor beside them.
test-loaded: build
	@bash scripts/loaded_xtests.sh $(BUILD) 3

test-sanitize: setup
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVEXA_SANITIZE=ON -DVEXA_TESTS=ON -DVEXA_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) $(SAN_CTEST)

test-thread: setup
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXA_TSAN=ON -DVEXA_TESTS=ON -DVEXA_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-tsan -j $(JOBS)
	cd build-tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --output-on-failure -j $(JOBS) $(SAN_CTEST)

fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DVEXA_FUZZ=ON -DVEXA_TESTS=OFF -DVEXA_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS)

# Every benchmark with its peers; without a display under xvfb-run, so that the frame
# timer's runs on the sdl backend happen too.
bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] || continue; \
		if [ -z "$$DISPLAY" ] && command -v xvfb-run > /dev/null; then xvfb-run -a "$$b"; else "$$b"; fi; \
	done; true

clean:
	rm -rf $(BUILD) $(SAN_BUILD) build-tsan build-fuzz
