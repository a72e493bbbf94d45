# Robocity: `make run` plays the game, `make test` builds and runs every test. Both install what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)
BUILD_TYPE ?= Release
# The build's own makes run below this one: no "Entering directory" lines between the build's progress lines.
MAKEFLAGS += --no-print-directory

.PHONY: run test deps configure build bench clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# With a display: a window on the wall clock. Without one: the demo pilot plays 60 simulated seconds headless,
# saving inside the build folder, with one status line per simulated second and a summary line at the end.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		./$(BUILD)/robocity; \
	else \
		./$(BUILD)/robocity --headless --pilot --seconds 60 --save-dir $(BUILD)/save; \
	fi

test: build
	@cd $(BUILD) && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ctest --output-on-failure -j$(JOBS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf $(BUILD)
