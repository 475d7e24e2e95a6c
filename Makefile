# Convenience targets; the build itself is CMake's.
BUILD ?= build
# The build type of `build`, `programs` and `test` (.ci/run tests the Release
# build that check-warnings made, in build-release).
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build programs test demo asan fuzz check-warnings clean

all: build

# Everything: the programs, the test programs and the test tools.
build:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DTOOLKIT_TESTS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The programs alone (no test framework needed).
programs:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DTOOLKIT_TESTS=OFF >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target srcfront ilshow tarvo iltool

test: build
	cd $(BUILD) && ctest --output-on-failure --timeout 900 -j $(JOBS)

demo: programs
	@bash examples/demo.sh $(BUILD)/bin

asan:
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOOLKIT_SANITIZE=ON >/dev/null
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure --timeout 900 -j $(JOBS)

# Everything built afresh as a Release build (-O3, where g++ looks furthest
# into inlined code), run nothing: any compiler or linker warning fails it.
check-warnings:
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOOLKIT_TESTS=ON >/dev/null
	@{ cmake --build build-release --clean-first -j $(JOBS) 2>&1; echo $$? >build-release/build.status; } \
	  | tee build-release/build.log
	@[ "$$(cat build-release/build.status)" = 0 ]
	@! grep -q 'warning:' build-release/build.log || { echo "the Release build gave warnings (above)"; exit 1; }

# The libFuzzer targets, built with the clang that tests/fuzz/find_clang.sh
# finds (clang++, else the highest clang++-NN that links libFuzzer).
fuzz:
	@set -e; tools=$$(bash tests/fuzz/find_clang.sh); set -- $$tools; echo "fuzz targets built with $$1 and $$2"; \
	CC=$$1 CXX=$$2 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOOLKIT_FUZZ=ON >/dev/null
	cmake --build build-fuzz -j $(JOBS)

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-release
