#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in its own program folder
# (the program takes the current folder at start as its program folder).
# TAVIMERO_JOBS=N builds with N jobs instead of one per core.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs="${TAVIMERO_JOBS:-$(nproc)}"
case "$jobs" in
  "" | *[!0-9]* | 0) echo "TAVIMERO_JOBS: a whole number above 0, not '$jobs'" >&2; exit 2 ;;
esac
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIMERO_TESTS=OFF
cmake --build "$root/build/release" --target tavimero -j "$jobs"
folder="${TAVIMERO_HOME:-$HOME/Tavimero}"
# A new folder (not there, or empty) gets the example school as well.
new=0
if [ ! -e "$folder" ] || { [ -d "$folder" ] && [ -z "$(ls -A -- "$folder")" ]; }; then
  new=1
fi
mkdir -p "$folder"
# Data files the program needs beside it; existing ones are the user's and are kept.
if [ -d "$root/data" ]; then
  cp -rn "$root/data/." "$folder/"
fi
if [ "$new" = 1 ] && [ -z "$(find "$folder" -maxdepth 1 -iname escuela.dat -print -quit)" ]; then
  cp -n "$root/examples/escuela.dat" "$folder/"
fi
cd "$folder"
exec "$root/build/release/tavimero"
