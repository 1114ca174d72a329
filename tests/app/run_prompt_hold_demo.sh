#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there
# with "demo-prompt-hold-settings.txt": the player walks past the prompt
# spot, the prompt is raised, the scripted key E (bound to the prompt's
# button) goes down and the charge of the main action button's gauge runs
# full. In a folder without game data the same settings raise nothing.
# Usage: run_prompt_hold_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop_zorvane.sh"
. "$here/run_support.sh"
demo_game "$demodata"
run_expecting "$exe" "$game/demo-prompt-hold-settings.txt" "$game/stderr" "$seconds" 'DevPrompt|DevPad' \
  '^\[DevPrompt\] prompt raised$' '^\[DevPad\] key 69 down$' '^\[DevPrompt\] charge full$'
mkdir "$game/empty"
cp "$game/demo-prompt-hold-settings.txt" "$game/empty/settings.txt"
expect_nothing_on_empty "$exe" "$game/empty" "$game/empty/settings.txt" "$game/empty/stderr" "$seconds" '^\[DevPrompt\]' \
  "a prompt was raised"
echo "the prompt's held key charged the action button's gauge full; without game data nothing was raised"
