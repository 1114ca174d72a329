#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# with "demo-prompt-hold-settings.txt": the player walks past the prompt
# spot, the prompt is raised, the scripted key E (bound to the prompt's
# button) goes down and the charge of the main action button's gauge runs
# full. On an empty game folder the same settings raise nothing.
# Usage: run_prompt_hold_demo.sh ZORVANE DEMODATA SECONDS
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
game=$(mktemp -d)
empty=$(mktemp -d)
trap 'rm -rf "$game" "$empty"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$demodata" --game "$game" >/dev/null
start_zorvane "$exe" "$game" "$game/demo-prompt-hold-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[DevPrompt\] charge full$'
kill -0 "$pid" 2>/dev/null || { echo "zorvane ended by itself" >&2; exit 1; }
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
expect_in_order "$game/stderr" 'DevPrompt|DevPad' \
  '^\[DevPrompt\] prompt raised$' \
  '^\[DevPad\] key 69 down$' \
  '^\[DevPrompt\] charge full$'
cp "$game/demo-prompt-hold-settings.txt" "$empty/settings.txt"
expect_nothing_on_empty "$exe" "$empty" "$empty/settings.txt" "$empty/stderr" '^\[DevPrompt\]' \
  "a prompt was raised"
echo "the prompt's held key charged the action button's gauge full; on an empty folder nothing was raised"
