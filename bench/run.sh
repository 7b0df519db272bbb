#!/bin/bash
# Runs the benchmarks and prints, per benchmark, the work's and the floor's median time and their
# ratio. Each program runs in alternated processes, one timing the work alone and one the floor alone
# (TOVIK_BENCH_PART, see FloorTimer.h), so neither part runs on the heap the other left. A benchmark
# that times its floor in its own loop (a counter "x_floor" or "ratio") shows that ratio, marked
# "(in loop)"; one without a floor shows "-".
#
#   bench/run.sh [-n PROCESSES] [-b BUILD_DIR] [-f FILTER] [PROGRAM...]   (options first)
#
# PROCESSES: processes per part (default 5; the medians are over them). BUILD_DIR: the Release build
# with TOVIK_BENCH=ON (default build/bench). FILTER: a --benchmark_filter regex. PROGRAM: names of
# bench programs (default all). Set TOVIK_BENCH_SLOW=1 for the slow sizes.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
processes=5
build="$root/build/bench"
filter=""
while getopts "n:b:f:" opt; do
  case "$opt" in
    n) processes="$OPTARG" ;;
    b) build="$OPTARG" ;;
    f) filter="$OPTARG" ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))

programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for p in "$root"/bench/*_bench.cpp; do programs+=("$(basename "$p" .cpp)"); done
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

for program in "${programs[@]}"; do
  binary="$build/bench/$program"
  if [ ! -x "$binary" ]; then
    echo "$program: not built in $build" >&2
    continue
  fi
  for ((i = 1; i <= processes; i++)); do
    for part in work floor; do
      TOVIK_BENCH_PART=$part "$binary" --benchmark_format=json ${filter:+--benchmark_filter="$filter"} \
        >"$out/$program.$part.$i.json" 2>/dev/null || echo "$program ($part) failed" >&2
    done
  done
done

# Medians per benchmark over the processes of each part (Python 3, as the other content scripts).
python3 - "$out" <<'PY'
import glob, json, os, statistics, sys

work, floor, inloop, units, order = {}, {}, {}, {}, []
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.json"))):
    part = path.rsplit(".", 3)[-3]
    try:
        with open(path) as f:
            runs = json.load(f)["benchmarks"]
    except (OSError, ValueError, KeyError):
        continue
    for run in runs:
        if run.get("run_type") != "iteration" or run.get("error_occurred"):
            continue
        name = run["name"].removesuffix("/manual_time")
        if name not in units:
            order.append(name)
            units[name] = run.get("time_unit", "")
        if part == "floor":
            if "floor_part" in run:
                floor.setdefault(name, []).append(run["real_time"])
        else:
            work.setdefault(name, []).append(run["real_time"])
            ratio = run.get("x_floor", run.get("ratio"))
            if ratio is not None:
                inloop.setdefault(name, []).append(ratio)

print(f"{'benchmark':58s} {'work':>12s} {'floor':>12s} {'ratio':>8s}")
for name in order:
    if name not in work:
        continue
    w, unit = statistics.median(work[name]), units[name]
    if name in floor:
        fl = statistics.median(floor[name])
        print(f"{name:58s} {w:9.3f} {unit:2s} {fl:9.3f} {unit:2s} {w / fl if fl else 0:8.2f}")
    elif name in inloop:
        print(f"{name:58s} {w:9.3f} {unit:2s} {'(in loop)':>12s} {statistics.median(inloop[name]):8.2f}")
    else:
        print(f"{name:58s} {w:9.3f} {unit:2s} {'-':>12s} {'-':>8s}")
PY
