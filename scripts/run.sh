#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to quarnel.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target quarnel
exec "$root/build/app/quarnel" "$@"
