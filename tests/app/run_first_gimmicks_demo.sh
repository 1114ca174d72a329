#!/usr/bin/env bash
# Writes the demo game folder with demodata --game and runs zorvane there on
# the reference backend with its first-gimmicks settings (the tour area
# entered at once, the player walked past room 0x180's placements inside
# room 0x18b).
# The log shows gm0009 triggered as the walk comes within 9 units of it and
# retired once it is 30 units past, in that order, once each; no model of
# the placed gimmicks is missing.
# Usage: run_first_gimmicks_demo.sh ZORVANE DEMODATA STALL
set -euo pipefail
exe=$1 demodata=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/run_support.sh"
. "$here/stop_zorvane.sh"
demo_game "$demodata"
start_zorvane "$exe" "$game" "$game/demo-gimmicks-settings.txt" "$game/stderr"
wait_for_line "$game/stderr" "$seconds" '^\[gm0009\] retired$'
stop_zorvane "$pid"
expect_in_order "$game/stderr" '^\[(gm0009|DevTour)\]' \
  '^\[DevTour\] walking the player' \
  '^\[gm0009\] triggered$' \
  '^\[gm0009\] retired$'
for want in '^\[gm0009\] triggered$' '^\[gm0009\] retired$'; do
  if [ "$(grep -acE "$want" "$game/stderr")" != 1 ]; then
    echo "not once: $want" >&2
    exit 1
  fi
done
if grep -aE '(gm000[01679]|gm0030).*(missing|no model|does not load)' "$game/stderr"; then
  echo "a placed gimmick's pack or model is missing" >&2
  exit 1
fi
fail_on_sanitizer_report "$game/stderr"
echo "the walk triggered gm0009 within 9 units and it retired 30 units behind"
