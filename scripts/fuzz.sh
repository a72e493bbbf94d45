#!/usr/bin/env bash
# Fuzzes the readers of the game's files with libFuzzer: builds the fuzz targets of fuzz/ with clang (and
# AddressSanitizer and UndefinedBehaviorSanitizer) into build-fuzz, then runs each target for SECONDS from the
# seed corpus in fuzz/corpus. The corpus the fuzzer grows is kept in build-fuzz/corpus, so later runs go on
# from it. An input that crashes, hangs (10 s) or breaks a target's promise is written to
# build-fuzz/findings/ and the script exits 1.
#
#   scripts/fuzz.sh            10 s per target (what CI runs)
#   scripts/fuzz.sh 600        the long run: 10 minutes per target
#   scripts/fuzz.sh 60 plist   one target
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${1:-10}
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(plist progress_file static_data prefs settings scenario)
BUILD=${FUZZ_BUILD:-build-fuzz}
JOBS=${JOBS:-$(nproc)}

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DROBOCITY_FUZZ=ON \
    -DROBOCITY_TESTS=OFF -DROBOCITY_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD" -j"$JOBS" --target fuzz_all >/dev/null

mkdir -p "$BUILD/findings"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
failed=0
total_runs=0
for t in "${TARGETS[@]}"; do
  corpus="$BUILD/corpus/$t"
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
  log="$BUILD/fuzz_$t.log"
  set +e
  "$BUILD/fuzz/fuzz_$t" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
    -dict=fuzz/dictionary.txt -artifact_prefix="$BUILD/findings/$t-" -print_final_stats=1 "$corpus" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  total_runs=$((total_runs + ${runs:-0}))
  if [ $rc -ne 0 ]; then
    failed=1
    echo "fuzz $t: FAILED after ${runs:-?} inputs (exit $rc); see $log and $BUILD/findings/"
    grep -E 'ERROR|broken promise|SUMMARY' "$log" | head -5 || true
  else
    echo "fuzz $t: ${runs} inputs in ${SECONDS_PER_TARGET} s, no crash"
  fi
done
echo "fuzz: ${total_runs} inputs over ${#TARGETS[@]} targets, $([ $failed = 0 ] && echo 'no findings' || echo 'FINDINGS')"
exit $failed
