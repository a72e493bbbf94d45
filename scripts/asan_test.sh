#!/usr/bin/env bash
# The sanitizer run: the engine, data and app tests built with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan (its own folder), then run with ctest. Any report fails its test; the reports of libraries
# we do not own are suppressed by the files in cmake/sanitizers/, one comment per entry.
#
#   scripts/asan_test.sh              engine, data and app tests (what CI runs)
#   ASAN_ALL=1 scripts/asan_test.sh   every test program
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${ASAN_BUILD:-build-asan}
JOBS=${JOBS:-$(nproc)}
SUP="$PWD/cmake/sanitizers"
# Reports abort the process (so the test fails) and name the suppression files; the same options hold for
# the test discovery that runs at build time.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=0:suppressions=$SUP/asan.supp"
export LSAN_OPTIONS="suppressions=$SUP/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$SUP/ubsan.supp"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

ENGINE_TESTS=(test_engine_math test_engine_core test_engine_io test_engine_input test_engine_data
              test_engine_physics test_engine_nav test_engine_render test_engine_ui test_engine_audio
              test_engine_anim test_engine_platform)
if [ -n "${ASAN_ALL:-}" ]; then
  TARGETS=(all)
  LABELS='.*'
else
  TARGETS=("${ENGINE_TESTS[@]}" test_app)
  LABELS='^(engine|input|data|physics|nav|render|ui|audio|anim|app)$'
fi

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DROBOCITY_SANITIZE=ON -DROBOCITY_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target "${TARGETS[@]}"
cd "$BUILD"
ctest -j"$JOBS" -L "$LABELS" --output-on-failure --timeout 600
