#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test through ctest.
# TAVIMERO_JOBS=N builds and tests with N jobs instead of one per core.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs="${TAVIMERO_JOBS:-$(nproc)}"
case "$jobs" in
  "" | *[!0-9]* | 0) echo "TAVIMERO_JOBS: a whole number above 0, not '$jobs'" >&2; exit 2 ;;
esac
bash "$root/tools/install-deps.sh"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVIMERO_SANITIZE=ON -DTAVIMERO_WERROR=ON
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 600
