#!/usr/bin/env bash
# Remakes the README's screenshots (docs/home-screen.png, docs/bedroom.png): builds the optimised
# runner and plays content/plays/screenshots.play headless on a fresh data folder, whose
# `screenshot` lines write the pictures. Run it from anywhere in the checkout.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build/release "the runner" -DCMAKE_BUILD_TYPE=Release -DTOVIK_TESTS=OFF -DTOVIK_BENCH=OFF \
  -- tovik-world
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
if ! "$root/build/release/tovik-world" --script "$root/content/plays/screenshots.play" --data "$data" \
    >"$data/run.log" 2>&1; then
  cat "$data/run.log" >&2
  echo "the screenshot play script failed" >&2
  exit 1
fi
mkdir -p "$root/docs"
for picture in home-screen.png bedroom.png; do
  cp "$data/$picture" "$root/docs/$picture"
  echo "wrote docs/$picture"
done
