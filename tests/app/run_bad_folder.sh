#!/usr/bin/env bash
# scripts/run with a game folder that does not exist, or that is a file:
# one line naming it, exit 1, and nothing built.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
run=$1
scratch=$(zv_temp_dir)
zv_remove_on_exit "$scratch"
touch "$scratch/file"
for game in "$scratch/missing" "$scratch/file"; do
  rc=0
  bash "$run" "$game" >"$scratch/out" 2>"$scratch/err" || rc=$?
  [ "$rc" -eq 1 ] || { cat "$scratch/out" "$scratch/err" >&2; echo "exit code $rc for $game" >&2; exit 1; }
  [ "$(cat "$scratch/err")" = "zorvane: no game folder $game" ] || { cat "$scratch/err" >&2; exit 1; }
  [ ! -s "$scratch/out" ] || { cat "$scratch/out" >&2; echo "scripts/run went on" >&2; exit 1; }
done
