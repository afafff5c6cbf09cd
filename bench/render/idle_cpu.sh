#!/usr/bin/env bash
# The game's CPU use in its main menu under a virtual X display: shown, then with its window unmapped (the
# desktop minimising or hiding it), then shown again. Prints each state's share of one core over a span.
# Usage: idle_cpu.sh [path/to/quarnel] [seconds per state]
set -euo pipefail
game="${1:-build/app/quarnel}"
span="${2:-10}"
if [[ -z "${DISPLAY:-}" ]]; then exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$game" "$span"; fi
data="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT
SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" >/dev/null 2>&1 &
pid=$!

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
measure() {
  local before after hz
  hz="$(getconf CLK_TCK)"
  before="$(ticks)"
  sleep "$span"
  after="$(ticks)"
  awk -v t="$((after - before))" -v hz="$hz" -v s="$span" -v what="$1" \
    'BEGIN { printf "%-10s %5.1f %% of one core\n", what, 100 * t / hz / s }'
}

window=""
for _ in $(seq 1 60); do
  window="$(xdotool search --pid "$pid" 2>/dev/null | head -n 1 || true)"
  [[ -n "$window" ]] && break
  sleep 0.5
done
[[ -n "$window" ]] || { echo "no window appeared" >&2; exit 1; }
sleep 5  # the menu loads
measure shown
xdotool windowunmap "$window"
sleep 1
measure minimised
xdotool windowmap "$window"
sleep 1
measure restored
