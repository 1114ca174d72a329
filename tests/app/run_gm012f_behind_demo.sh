#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its gm012f-behind settings (room 0x220, a pad
# that walks the player round the swing door's end to stand behind it and
# strikes it there, then walks back round in front and strikes again). The
# log shows, in order, the door set up idle, blocked as the player passes
# behind its plane, unblocked in front again, and only then its swing with
# its burst cue: the strikes from behind did nothing.
# Usage: run_gm012f_behind_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-gm012f-behind-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[gm012f\] open$'
stop_zorvane "$pid"
shown='^\[(gm012f|DevPad)\]'
expect_in_order "$game/stderr" "$shown" \
  '^\[gm012f\] idle$' \
  '^\[gm012f\] blocked$' \
  '^\[gm012f\] unblocked$' \
  '^\[gm012f\] swing$' \
  '^\[gm012f\] cue 0$' \
  '^\[gm012f\] open$'
# Nothing moved the door while the player stood behind it.
before=$(grep -aE "$shown" "$game/stderr" |
  awk '/^\[gm012f\] blocked$/ { on = 1 } on { print } on && /^\[gm012f\] unblocked$/ { exit }')
if printf '%s\n' "$before" | grep -aqE '^\[gm012f\] (offer|swing|cue [0-9]+)$'; then
  echo "the door moved or offered its action while the player stood behind it" >&2
  printf '%s\n' "$before" >&2
  exit 1
fi
if [ "$(grep -acE '^\[gm012f\] swing$' "$game/stderr")" != 1 ]; then
  echo "the door did not swing once" >&2
  grep -aE "$shown" "$game/stderr" >&2 || true
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the door refused the strikes from behind it and swung open on the strikes from its front"
