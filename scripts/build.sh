#!/usr/bin/env bash
# Configures and builds one build folder of the checkout in a single line of output; the compiler's
# output is shown only when the build fails, and stays in <folder>/build.log either way.
# Usage: scripts/build.sh <build folder> <what it builds> [cmake options...] [-- targets...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/$1"
what="$2"
shift 2
options=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
[ $# -gt 0 ] && shift
targets=()
for t in "$@"; do targets+=(--target "$t"); done

mkdir -p "$dir"
log="$dir/build.log"
echo "building $what (log: $log)..."
if ! { cmake -S "$root" -B "$dir" -G Ninja "${options[@]}" &&
       cmake --build "$dir" "${targets[@]}"; } >"$log" 2>&1; then
  # Ninja marks the step that broke with FAILED:; show from there, else the end of the log.
  if grep -q '^FAILED:' "$log"; then sed -n '/^FAILED:/,$p' "$log" | head -n 60 >&2; else tail -n 30 "$log" >&2; fi
  echo "building $what failed; the whole log is in $log" >&2
  exit 1
fi
warnings=$(grep -c 'warning:' "$log" || true)
[ "$warnings" -eq 0 ] || echo "built $what with $warnings compiler warnings; see $log"
