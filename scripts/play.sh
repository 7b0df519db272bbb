#!/usr/bin/env bash
# Builds the optimised runner (with its window module) and plays the demo session, or with --window
# the game live in a window. Extra arguments go to the runner; the paths in them are taken from the
# current folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build/release "the runner" -DCMAKE_BUILD_TYPE=Release -DTOVIK_TESTS=OFF -DTOVIK_BENCH=OFF \
  -- tovik-world
exec "$root/build/release/tovik-world" "$@"
