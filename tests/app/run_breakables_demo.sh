#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its breakables settings (room 0x230 with three
# bm0001 and a bm0009 round the player's start, a pad that taps the hand
# button). The player's strikes break the bm0001 just ahead: the log shows
# its break (stage 1, effect 0, cue 0, a drop), once, its cue sounds, and
# its pack loads;
# the drop's 240 in coins (two 100s, four 10s) fall, fly to the player and
# are collected, each adding its amount to the counter, and each coin's
# notice shows; the consumable 0x90001 beside the walk back is taken as the
# player passes. The room's background parts load: the bg1001 runs the
# effect of its variant, 1; the four bg2001 copies start their motion at frames 0, 30, 60
# and 90; the bm0302 near the start
# pops, once, with room cue 645, when the pad walks the player back toward
# it; the bm0701 box behind the bm0001 ahead drops and comes to rest, is
# kicked on by the strikes ("[bm0701] hit") and comes to rest again. Walked on to the wall gm01b4
# behind, the player strikes it down from the front ("break side 0"), and it
# settles ("rest") and recovers ("restored").
# Usage: run_breakables_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-breakables-settings.txt" "$game/stderr"
wait_for_count "$game/stderr" "$seconds" '^\[bm0001\] break stage 1 effect 0 cue 0 drop$' 1
# Its pack's cue table plays the break's cue.
wait_for_line "$game/stderr" "$seconds" '^\[bm0001\] cue 0 sound [1-9][0-9]*$'
wait_for_count "$game/stderr" "$seconds" '^\[ItemNotice\] notice 31 shown$' 6
wait_for_line "$game/stderr" "$seconds" '^\[it0000\] collect [0-9]+ currency 240$'
wait_for_line "$game/stderr" "$seconds" '^\[item\] 0x90001 collected, notice queued$'
wait_for_line "$game/stderr" "$seconds" '^\[bg1001\] effect 1$'
wait_for_line "$game/stderr" "$seconds" '^\[bm0701\] at rest$'
wait_for_line "$game/stderr" "$seconds" '^\[bm0302\] pop cue 645$'
# The wall gm01b4 behind the start: struck down from the front, it
# settles and recovers.
wait_for_line "$game/stderr" "$seconds" '^\[gm01b4\] break side 0$'
wait_for_line "$game/stderr" "$seconds" '^\[gm01b4\] rest$'
wait_for_line "$game/stderr" "$seconds" '^\[gm01b4\] restored$'
stop_zorvane "$pid"
phases=$(grep -aoE '^\[bg2001\] motion 0 from frame [0-9]+$' "$game/stderr" | awk '{print $6}' | sort -n | tr '\n' ' ')
if [ "$phases" != "0 30 60 90 " ]; then
  echo "the bg2001 copies do not start out of step: $phases" >&2
  exit 1
fi
if [ "$(grep -acE '^\[bm0302\] pop cue 645$' "$game/stderr")" != 1 ]; then
  echo "the bm0302 did not pop once" >&2
  exit 1
fi
# The box rests once dropped, is kicked on by the strikes and rests again.
if ! grep -aE '^\[bm0701\] (at rest|hit)$' "$game/stderr" | awk '
    /hit/ { if (rested) kicked = 1 }
    /at rest/ { rested = 1; if (kicked) again = 1 }
    END { exit !again }'; then
  echo "the bm0701 box was not kicked and at rest again" >&2
  grep -aE '^\[bm0701\]' "$game/stderr" | uniq -c >&2 || true
  exit 1
fi
if grep -aE 'not loaded \(0x4[12]001\)|not loaded \(0xc0(302|701)\)' "$game/stderr"; then
  echo "a pack of the room's later objects does not load" >&2
  exit 1
fi
if [ "$(grep -acE '^\[bm0001\] break ' "$game/stderr")" != 1 ]; then
  echo "not one bm0001 broke" >&2
  grep -aE '^\[bm000[19]\]' "$game/stderr" >&2 || true
  exit 1
fi
if grep -aE '^\[bm0009\] break ' "$game/stderr"; then
  echo "the bm0009 broke" >&2
  exit 1
fi
if grep -aE 'not loaded \(0xc000[19]\)|does not load' "$game/stderr"; then
  echo "a breakable's pack does not load" >&2
  exit 1
fi
# Each coin's line: its amount and the counter after it. Two coins taken in
# one frame on two workers may log in either order: the lines are taken in
# the counter's order.
if ! grep -aE '^\[it0000\] collect ' "$game/stderr" | sort -n -k5,5 | awk '
    $3 != 10 && $3 != 100 { exit 1 }
    { sum += $3; n += 1; if ($5 != sum) exit 1 }
    END { exit !(n == 6 && sum == 240) }'; then
  echo "the drop's six coins were not collected to 240" >&2
  grep -aE '^\[it0000\]' "$game/stderr" >&2 || true
  exit 1
fi
if [ "$(grep -acE '^\[item\] 0x90001 collected, notice queued$' "$game/stderr")" != 1 ]; then
  echo "the consumable was not taken once" >&2
  grep -aE '^\[(item|cItemObj)\]' "$game/stderr" >&2 || true
  exit 1
fi
# The consumable's own notice (item 75) is the only guide notice.
if grep -aE '^\[ItemInventory\] guide notice' "$game/stderr" | grep -aqvE '\(item 75\)$'; then
  echo "a coin opened a guide notice" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the strikes broke the bm0001 ahead: stage 1, effect 0, cue 0 sounding, a drop; its six coins collected, 240; the consumable taken; the bg2001 copies started at 0, 30, 60 and 90, the bm0302 popped and the bm0701 came to rest"
