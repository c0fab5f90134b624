# The two set-up commands of the project: `make run` and `make test` (plus `make bench`).
# Each first makes sure Debian's packages that the build needs are present.

PACKAGES := cmake g++ make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev \
            xvfb xauth fonts-dejavu-core libgl-dev
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run test bench sanitize clean install

all: build

deps:
	@./scripts/install-deps.sh $(PACKAGES)

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)

run: build
	@./scripts/run.sh build/app/tavlen

test: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)
	cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTAVLEN_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	    UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: build
	./build/bench/tavlen_bench

install: build
	cmake --install build

clean:
	rm -rf build build-asan
