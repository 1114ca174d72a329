#!/usr/bin/env bash
# The ctests' environment (zv_share_cores, zv_test): every ctest of the
# build folder has the shared test environment (one Mesa rasteriser thread,
# the dummy sound driver, the build's shader cache), and every run of the
# program (label "run") plays its frames back to back
# (ZORVANE_FREE_FRAMES=1), also when it has entries of its own; a test's
# entries apply in order, so the last one for a variable is what it gets.
# Usage: test_environment.sh CTEST BUILD_DIR
set -euo pipefail
ctest=$1 build=$2
"$ctest" --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, sys

shared = ("LP_NUM_THREADS", "SDL_AUDIODRIVER", "MESA_SHADER_CACHE_DIR")
tests = json.load(sys.stdin).get("tests", [])
bad = runs = 0
for t in tests:
    n = t["name"]
    props = {p["name"]: p["value"] for p in t.get("properties", [])}
    env = {}
    for entry in props.get("ENVIRONMENT", []):
        name, _, value = entry.partition("=")
        env[name] = value
    for name in shared:
        if name not in env:
            print(f"{n}: no {name} in its environment", file=sys.stderr)
            bad += 1
    threads, sound = env.get("LP_NUM_THREADS", "1"), env.get("SDL_AUDIODRIVER", "dummy")
    if threads != "1" or sound != "dummy":
        print(f"{n}: LP_NUM_THREADS={threads} SDL_AUDIODRIVER={sound}", file=sys.stderr)
        bad += 1
    if "run" in props.get("LABELS", []):
        runs += 1
        free = env.get("ZORVANE_FREE_FRAMES")
        if free != "1":
            print(f"{n}: a run whose frames are held to the clock (ZORVANE_FREE_FRAMES={free})", file=sys.stderr)
            bad += 1
if not tests or runs == 0:
    sys.exit(f"no ctests, or none labelled run, in the build folder ({len(tests)} ctests)")
if bad:
    sys.exit(1)
print(f"{len(tests)} ctests, {runs} runs of the program: each has the shared environment")
'
