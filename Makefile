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

# Every test, then the render tests (screenshots included) a second time on OpenGL ES 3.0 contexts.
test: build
	@cd $(BUILD) && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ctest --output-on-failure -j$(JOBS)
	@cd $(BUILD) && ROBOCITY_GLES=1 SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null \
		ctest --output-on-failure -j$(JOBS) -L render -E GlesGamePlayMatchesCore

bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf $(BUILD)

# Robustness checks (README, "Robustness"), each in a build folder of its own.
.PHONY: asan-test fuzz fuzz-long save-kills soak
# The engine, data and app tests built with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan.
asan-test: deps
	@scripts/asan_test.sh

# libFuzzer over the data, io and scenario readers (clang, build-fuzz): FUZZ_SECONDS per target.
FUZZ_SECONDS ?= 10
fuzz: deps
	@scripts/fuzz.sh $(FUZZ_SECONDS)

fuzz-long: deps
	@scripts/fuzz.sh 600

# Kills a saving process 1,000 times (CI: 200, in make test) and checks the files after each kill.
SAVE_KILLS ?= 1000
save-kills: build
	@ROBOCITY_SAVE_KILLS=$(SAVE_KILLS) ./$(BUILD)/tests/test_engine_data --gtest_filter='CrashSafeSave.*'

# The demo pilot for 30 simulated minutes: no errors, resident memory at the end within 5% of minute 5.
soak: build
	@BUILD=$(BUILD) scripts/soak.sh
