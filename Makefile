# Hemline's front door. `make play` starts the game, `make test` runs every test, `make bench` the benchmarks.
.PHONY: deps play test bench build format tidy clean

deps:
	@bash scripts/deps.sh

build: deps
	cmake --preset dev
	cmake --build --preset dev

# Only the game, with release flags: a newcomer waits for no test or benchmark to build.
play: deps
	cmake --preset play
	cmake --build --preset play
	./build-play/hemline

test: deps
	cmake --preset dev
	cmake --build --preset dev
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset dev
	ctest --preset asan
	@bash scripts/tidy.sh build-asan

bench: deps
	cmake --preset release
	cmake --build --preset release
	./build-release/hemline_bench

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

# clang-tidy over src/ and tests/ with the clang preset's compile commands; fails on any finding.
tidy: deps
	cmake --preset asan
	@bash scripts/tidy.sh build-asan

clean:
	rm -rf build build-asan build-release build-play
