# Hemline's front door. `make play` starts the game, `make test` runs every test, `make bench` the benchmarks.
.PHONY: deps play pictures test soak bench fuzz web web-single serve web-size build format tidy clean

deps:
	@bash scripts/deps.sh

build: deps
	cmake --preset dev
	cmake --build --preset dev

# Only the game, with release flags: a newcomer waits for no test or benchmark to build. With no display
# the bot plays one order offscreen, on a store of its own (the player's progress stays as it is), and a
# contact sheet of its stages shows the game instead.
play: deps
	cmake --preset play
	cmake --build --preset play
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		./build-play/hemline; \
	else \
		echo "make play: no display here, so the bot plays one order offscreen and draws its stages instead"; \
		rm -f build-play/contact-sheet.db; \
		./build-play/hemline --contact-sheet build-play/contact-sheet.png --store build-play/contact-sheet.db \
			>build-play/contact-sheet.log 2>&1 || { cat build-play/contact-sheet.log; exit 1; }; \
		echo "make play: contact sheet written to build-play/contact-sheet.png"; \
	fi

# The README's pictures, one per stage of an order the bot plays, into docs/pictures/. They are kept in the
# repository so the README shows them; run this again after anything changes how the game looks.
pictures: deps
	cmake --preset play
	cmake --build --preset play
	rm -f build-play/pictures.db
	./build-play/hemline --size 360x640 --stage-pictures docs/pictures --contact-sheet docs/pictures/contact-sheet.png \
		--store build-play/pictures.db >build-play/pictures.log 2>&1 || { cat build-play/pictures.log; exit 1; }
	@echo "make pictures: docs/pictures/ holds one picture per stage and contact-sheet.png"

# The browser build. Its data is packed by native tools (the asset packer and the font baker), since
# em++ makes programs only a browser runs: by default the play preset builds them, `make test` takes the
# dev build's (WEB_TOOLS=build).
WEB_TOOLS ?= build-play
web: deps
	@if [ "$(WEB_TOOLS)" = build-play ]; then \
		cmake --preset play && cmake --build --preset play --target hemline_asset_packer hemline_font_baker; fi
	cmake --preset web -DHEMLINE_HOST_TOOLS=$(CURDIR)/$(WEB_TOOLS)
	cmake --build --preset web

web-single: web
	cmake --build --preset web --target hemline_web_single_page

serve: web
	@bash scripts/serve-web.sh

test: deps
	cmake --preset dev
	cmake --build --preset dev
	cmake --preset asan
	cmake --build --preset asan
	$(MAKE) --no-print-directory web-single WEB_TOOLS=build
	ctest --preset dev
	ctest --preset asan
	@bash scripts/web-test.sh
	@bash scripts/web-size.sh
	@bash scripts/tidy.sh --changed build-asan

# The long runs make test has no time for (minutes): every policy's orders under the sanitizers, a
# 1,000-order release run's memory and 1,000 kills of the release build on one store. scripts/soak.sh
# says what each checks.
soak: deps
	cmake --preset asan
	cmake --build --preset asan --target hemline hemline_kill_test hemline_memory_soak
	cmake --preset release
	cmake --build --preset release --target hemline
	@bash scripts/soak.sh

bench: deps
	cmake --preset release
	cmake --build --preset release
	./build-release/hemline_bench
	@if [ -f build-web/index.html ]; then bash scripts/web-size.sh; fi

# Every fuzz target (fuzz/) for SECONDS seconds, JOBS of them at once, each printing its executions and
# coverage; fails on any finding.
SECONDS ?= 60
JOBS ?= 1
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	@bash fuzz/run.sh build-fuzz $(SECONDS) $(JOBS)

# What a phone downloads for the browser build: raw, gzip and brotli sizes against the size goals.
web-size:
	@bash scripts/web-size.sh

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

# clang-tidy over src/ and tests/ with the clang preset's compile commands; fails on any finding. A clean
# run of a committed tree is recorded in .tidy-clean, and `make test` checks only what changed since.
tidy: deps
	cmake --preset asan
	# The sources the tests compile from packed data include headers the build generates.
	cmake --build --preset asan --target hemline_packed_fixture hemline_packed_shipped
	@bash scripts/tidy.sh --record build-asan

clean:
	rm -rf build build-asan build-debug build-fuzz build-release build-play build-web
