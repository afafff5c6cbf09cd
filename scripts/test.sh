#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole suite, then again with sanitizers.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
# GCC 12's sanitizer runtime can take a dynamic TLS block of a loaded library (the GL driver's) for an old
# glibc's, depending on where it lands, and its leak checker then crashes at exit scanning a range that is
# not one. Without that interception it leaves those blocks unscanned: nothing of ours lives there.
export ASAN_OPTIONS="${ASAN_OPTIONS:-intercept_tls_get_addr=0}"

bash "$root/scripts/setup.sh"

run_suite() {
  local dir="$1"; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && SDL_AUDIODRIVER=dummy ctest -j "$jobs" --output-on-failure --timeout 600)
}

run_suite "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARNEL_BENCH=ON
run_suite "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DQUARNEL_SANITIZE=ON -DQUARNEL_BENCH=OFF
