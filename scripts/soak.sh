#!/usr/bin/env bash
# Soak: the demo pilot plays for 30 simulated minutes (headless, fresh save folder), then the run report must
# list no errors and the resident memory at the end must be within 5% of the memory at minute 5 (after the
# city, its pools and caches have settled). About 13 minutes of wall time on one core.
#
#   scripts/soak.sh                     build/robocity, 1800 simulated seconds
#   BUILD=build-x SOAK_SECONDS=600 scripts/soak.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
SECONDS_TOTAL=${SOAK_SECONDS:-1800}
BASELINE=${SOAK_BASELINE:-300}   # simulated second of the reference memory reading
TOLERANCE=${SOAK_TOLERANCE:-5}   # percent
GAME="$BUILD/robocity"
[ -x "$GAME" ] || { echo "soak: $GAME not built (make build)"; exit 2; }

work=$(mktemp -d /tmp/robocity-soak-XXXXXX)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
"$GAME" --headless --pilot --seconds "$SECONDS_TOTAL" --save-dir "$work/save" --report "$work/report.json" \
  >"$work/out.log" 2>&1 &
pid=$!

rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0; }
# Status lines look like "[   300s] scene=..."; the number is whole simulated seconds.
last_status() { { grep -oE '^\[ *[0-9]+s\]' "$work/out.log" || true; } | tail -1 | tr -dc '0-9'; }

baseline=0 final=0 final_at=0
while kill -0 "$pid" 2>/dev/null; do
  now=$(last_status); now=${now:-0}
  if [ "$baseline" = 0 ] && [ "$now" -ge "$BASELINE" ]; then baseline=$(rss_kib); fi
  # The last reading before the run ends: the final status lines come in the last wall second.
  if [ "$now" -ge $((SECONDS_TOTAL - 2)) ]; then
    r=$(rss_kib); [ "${r:-0}" -gt 0 ] && final=$r && final_at=$now
  fi
  sleep 0.2
done
wait "$pid" || { echo "soak: the game exited with status $?"; tail -20 "$work/out.log"; exit 1; }

errors=$(python3 -c "import json,sys; r=json.load(open('$work/report.json')); print(len(r['errors'])); [print('  ', e, file=sys.stderr) for e in r['errors'][:10]]")
frames=$(python3 -c "import json; print(json.load(open('$work/report.json'))['frames'])")
[ "$baseline" -gt 0 ] && [ "$final" -gt 0 ] || { echo "soak: no memory readings (baseline $baseline, final $final)"; exit 1; }
growth=$(python3 -c "print(f'{($final - $baseline) * 100.0 / $baseline:+.1f}')")
echo "soak: ${SECONDS_TOTAL} simulated s (${frames} frames); resident memory at ${BASELINE} s $((baseline / 1024)) MiB," \
     "at ${final_at} s $((final / 1024)) MiB (${growth}%); errors: ${errors}"
ok=$(python3 -c "print(int(abs($final - $baseline) * 100.0 <= $TOLERANCE * $baseline))")
[ "$errors" = 0 ] || { echo "soak: FAILED, the run logged errors"; exit 1; }
[ "$ok" = 1 ] || { echo "soak: FAILED, memory moved more than ${TOLERANCE}%"; exit 1; }
echo "soak: passed"
