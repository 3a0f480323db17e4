#!/usr/bin/env bash
# Installs what is missing, builds the program in release mode and makes its Debian package,
# build/package/tavimero_<version>_<architecture>.deb.
# TAVIMERO_JOBS=N builds with N jobs instead of one per core.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs="${TAVIMERO_JOBS:-$(nproc)}"
case "$jobs" in
  "" | *[!0-9]* | 0) echo "TAVIMERO_JOBS: a whole number above 0, not '$jobs'" >&2; exit 2 ;;
esac
bash "$root/tools/install-deps.sh"
build="$root/build/package"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIMERO_TESTS=OFF -DTAVIMERO_BENCH=OFF
cmake --build "$build" -j "$jobs"
rm -f "$build"/tavimero_*.deb
(cd "$build" && cpack -G DEB)
ls "$build"/tavimero_*.deb
