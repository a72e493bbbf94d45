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
# The pilot's long runs (three to ten minutes of play each, five times slower here) are left to the normal
# test run: under the sanitizers they would be most of this run's time and add no code the other app tests
# do not already walk.
export GTEST_FILTER="${GTEST_FILTER:--PilotRun.*:Seeds/PilotOpenWorld.*}"

# Every engine test program (physics included: its allocation test replaces the nothrow forms of operator new
# and delete too, so the standard library's temporary buffers are taken and given back by one allocator).
ENGINE_TESTS=(test_engine_math test_engine_core test_engine_io test_engine_input test_engine_data
              test_engine_physics test_engine_nav test_engine_render test_engine_ui test_engine_audio
              test_engine_anim)
if [ -n "${ASAN_ALL:-}" ]; then
  TARGETS=(all)
else
  TARGETS=("${ENGINE_TESTS[@]}" test_app)
fi

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DROBOCITY_SANITIZE=ON -DROBOCITY_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target "${TARGETS[@]}"
[ -n "${ASAN_ALL:-}" ] && TARGETS=($(cd "$BUILD/tests" && ls test_* | grep -v '\.cmake$'))

# Mesa's GL driver is loaded and unloaded by the GL loader; once unloaded at exit, the state it keeps looks
# leaked and its frames cannot be named, so no suppression could match them. Preloading it keeps it mapped
# (only for the test programs; libasan must come first).
PRELOAD="$(g++ -print-file-name=libasan.so)"
for dri in /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so; do [ -f "$dri" ] && PRELOAD="$PRELOAD $dri"; done

# Each test program runs whole, several at once; its output goes to build-asan/asan_<program>.log.
cd "$BUILD"
printf '%s\n' "${TARGETS[@]}" | xargs -P "$JOBS" -I{} sh -c \
  'if env LD_PRELOAD="$0" timeout 1800 ./tests/{} >asan_{}.log 2>&1; then echo "asan {}: passed"; else
     echo "asan {}: FAILED (see '"$BUILD"'/asan_{}.log)"; grep -E "ERROR: |runtime error|FAILED  \]" asan_{}.log | head -5; exit 1; fi' \
  "$PRELOAD"
echo "asan: ${#TARGETS[@]} test programs passed"
