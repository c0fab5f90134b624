# The set-up commands of the project: `make run`, `make test` (the quick, complete check of
# behaviour) and `make check` (that, then the sanitizer builds; what CI runs), plus `make bench`.
# Each first makes sure Debian's packages that the build needs are present.

# FFmpeg's libraries write batch mode's videos; its ffmpeg command is in the documents' examples,
# which the tests run.
PACKAGES := cmake g++ make qt6-base-dev qt6-charts-dev libgtest-dev libgmock-dev libbenchmark-dev \
            libavformat-dev libavcodec-dev libswscale-dev libavutil-dev pkgconf ffmpeg \
            xvfb xauth fonts-dejavu-core libgl-dev
# `make package` also needs the tools that make the manual page, render the icons and build
# the package, and `make package-check` those that check it.
PACKAGE_PACKAGES := help2man librsvg2-bin dpkg-dev lintian desktop-file-utils appstream man-db
# Only `make fuzz` needs clang and its fuzzer runtime.
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev
FUZZ_SECONDS ?= 60
# The compiler runs and tests at once: `make test JOBS=2`, or make's own `-j2`; all the cores
# by default. The targets themselves run one after another, whatever -j says.
JOBS ?= $(or $(patsubst -j%,%,$(filter -j%,$(MAKEFLAGS))),$(shell nproc 2>/dev/null || echo 2))
.NOTPARALLEL:

.PHONY: all deps build run test check asan bench clean install fuzz soak tsan package package-check

all: build

deps:
	@./scripts/install-deps.sh $(PACKAGES)

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)

run: build
	@./scripts/run.sh build/app/tavlen

# Every test of the Release build: unit, integration, window, batch and the fuzz corpora.
test: build
	cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The quick tests, then the whole suite under the address and UB sanitizers, then the two
# gravity threads under the thread sanitizer; at the end the Debian package, installed for real.
check: test asan tsan package-check

asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTAVLEN_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	    UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The two gravity threads under the thread sanitizer: the physics tests that
# run two threads.
tsan: deps
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVLEN_TSAN=ON
	cmake --build build-tsan -j $(JOBS) --target physics_tests
	cd build-tsan && TSAN_OPTIONS=halt_on_error=1 \
	    ./tests/physics_tests --gtest_filter='OneAndTwo/*:*2threads*'

bench: build
	./build/bench/tavlen_bench
	./build/bench/tavlen_film_bench

fuzz:
	@./scripts/install-deps.sh $(PACKAGES) $(FUZZ_PACKAGES)
	CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVLEN_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	./scripts/fuzz.sh build-fuzz $(FUZZ_SECONDS)

# A long monkey session and a long batch run whose memory must not grow:
# make soak SEED=7 ACTIONS=500000 SOAK_ITERATIONS=1000000
SEED ?= 1
ACTIONS ?= 200000
SOAK_ITERATIONS ?= 1000000
soak: build
	cd build && TAVLEN_MONKEY_SEED=$(SEED) TAVLEN_MONKEY_ACTIONS=$(ACTIONS) \
	    ./tests/integration_tests --gtest_filter='MonkeySoak.*'
	./scripts/memory_soak.sh build $(SOAK_ITERATIONS)

install: build
	cmake --install build

# build/tavlen_<version>_<arch>.deb, from the Release build.
package: build
	@./scripts/install-deps.sh $(PACKAGE_PACKAGES)
	cmake -S . -B build
	cmake --build build -j $(JOBS) --target package

# lintian, the desktop entry, the metadata and the manual page; then the package installed,
# run as root and removed again (see the script).
package-check: package
	./scripts/package-check.sh build

clean:
	rm -rf build build-asan build-fuzz build-tsan
