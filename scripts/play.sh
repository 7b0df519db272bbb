#!/usr/bin/env bash
# Builds the optimised runner and plays the demo session (extra arguments go to the runner).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVIK_TESTS=OFF >/dev/null
cmake --build build/release --target tovik-world
exec build/release/tovik-world "$@"
