#!/usr/bin/env bash
# What the timing commands cost on the largest Project (8 sheets of 255
# lines, eight 95 s voices on each line played twice: a sheet plays for
# 388,000 s), side by side in the same rounds: `vexa week --json` against
# `vexa --version`, `vexa timeline --json` of sheet 1 against `vexa
# --version` and `cat` of its output, and `vexa show` against `cat` of its
# output. Each runs RUNS times, alternating; the report gives the median wall
# time of each and the ratios.
#
#   bench/cli-timeline.sh [path/to/vexa]      RUNS=21 by default
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
vexa=${1:-${VEXA_BUILD_DIR:-$root/build}/bin/vexa}
runs=${RUNS:-21}
home=$(dirname "$vexa")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

generator=${VEXA_BUILD_DIR:-$root/build}/bench/bench_controlfile
if ! "$generator" --write-largest "$work/big" >/dev/null; then
  echo "missing: $generator (build the target bench_controlfile)" >&2
  exit 2
fi
big="$work/big/CARD.vxa"
week=(week "$big" --json --home "$home")
timeline=(timeline "$big" --json --home "$home")
show=(show "$big" --lines 255 --multi --home "$home")
"$vexa" "${week[@]}" >"$work/week.json"
"$vexa" "${timeline[@]}" >"$work/timeline.json"
"$vexa" "${show[@]}" >"$work/show.json"

python3 - "$runs" "$work" "$vexa" "${week[@]}" -- "${timeline[@]}" -- "${show[@]}" <<'PY'
import os, statistics, sys, time
runs, work, vexa = int(sys.argv[1]), sys.argv[2], sys.argv[3]
rest = sys.argv[4:]
cut = [i for i, a in enumerate(rest) if a == "--"]
week, timeline, show = rest[:cut[0]], rest[cut[0] + 1:cut[1]], rest[cut[1] + 1:]
cases = [("vexa --version", [vexa, "--version"]),
         ("vexa week --json", [vexa] + week),
         ("cat (week's output)", ["cat", os.path.join(work, "week.json")]),
         ("vexa timeline --json", [vexa] + timeline),
         ("cat (timeline's output)", ["cat", os.path.join(work, "timeline.json")]),
         ("vexa show", [vexa] + show),
         ("cat (show's output)", ["cat", os.path.join(work, "show.json")])]
devnull = os.open(os.devnull, os.O_WRONLY)
actions = [(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)]
walls = {name: [] for name, _ in cases}
for _ in range(runs):
    for name, argv in cases:
        exe = argv[0] if "/" in argv[0] else "/usr/bin/" + argv[0]
        start = time.perf_counter()
        pid = os.posix_spawn(exe, argv, os.environ, file_actions=actions)
        os.waitpid(pid, 0)
        walls[name].append(time.perf_counter() - start)
m = {name: statistics.median(walls[name]) * 1000 for name, _ in cases}
print(f"median of {runs} runs")
for name, _ in cases:
    print(f"{name:26} {m[name]:10.2f} ms")
print(f"week / --version:                       {m['vexa week --json'] / m['vexa --version']:.2f}")
print(f"timeline / (--version + cat of output):  "
      f"{m['vexa timeline --json'] / (m['vexa --version'] + m['cat (timeline' + chr(39) + 's output)']):.2f}")
print(f"show / cat of output:                   {m['vexa show'] / m['cat (show' + chr(39) + 's output)']:.2f}")
PY
