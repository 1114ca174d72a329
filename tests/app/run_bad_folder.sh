#!/usr/bin/env bash
# scripts/run with a game folder that does not exist, or that is a file:
# one line naming it, exit 1, and nothing built.
set -euo pipefail
run=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/file"
for game in "$scratch/missing" "$scratch/file"; do
  rc=0
  bash "$run" "$game" >"$scratch/out" 2>"$scratch/err" || rc=$?
  [ "$rc" -eq 1 ] || { cat "$scratch/out" "$scratch/err" >&2; echo "exit code $rc for $game" >&2; exit 1; }
  [ "$(cat "$scratch/err")" = "zorvane: no game folder $game" ] || { cat "$scratch/err" >&2; exit 1; }
  [ ! -s "$scratch/out" ] || { cat "$scratch/out" >&2; echo "scripts/run went on" >&2; exit 1; }
done
