#!/usr/bin/env bash
# Writes the fixture movie and a movie table naming it into an empty game
# folder, runs zorvane with ZORVANE_MOVIE and the command log on the
# reference backend until it ends or stalls (STALL seconds) and expects: the movie plays to its
# end, every frame it logs has the planes the codec library decodes for that
# frame, the last one is the movie's last frame, and the video quad drew
# its plane textures.
# The data folder also gets the sound data the start-up needs (SOUNDDATA).
# Usage: run_movie.sh ZORVANE MOVIEFIXTURE STALL SOUNDDATA
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/run_support.sh"
exe=$1 fixture=$2 seconds=$3 sounddata=$4
game=$(zv_temp_dir)
zv_remove_on_exit "$game"
cd "$game"
mkdir data
ASAN_OPTIONS=detect_leaks=0 "$sounddata" "$game" 2>/dev/null
# The data folder is the program's working folder: the movie's name is from there.
ASAN_OPTIONS=detect_leaks=0 "$fixture" data movie.sfd >expected
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$game" XDG_DATA_HOME="$game"
ZORVANE_LOG=1 ZORVANE_GPU=reference ZORVANE_NO_PIXELS=1 ZORVANE_MOVIE=movie.sfd "$exe" 2>"$game/stderr" &
pid=$!
wait_progress "$seconds" "$game/stderr" grep -aq 'zorvane: movie ended' "$game/stderr" || true
kill -TERM "$pid" 2>/dev/null || true
rc=0
wait "$pid" || rc=$?
grep -a '^zorvane: movie' "$game/stderr" | tail -5 >&2 || true
[ "$rc" -eq 0 ] || { echo "exit code $rc, expected 0" >&2; exit 1; }
grep -aq 'zorvane: movie ended' "$game/stderr" || { echo "the movie did not end" >&2; exit 1; }
sed -n 's/^zorvane: movie frame \([0-9]*\) \([0-9a-f]*\)$/frame \1 \2/p' "$game/stderr" >shown
[ -s shown ] || { echo "no frame was copied" >&2; exit 1; }
if ! awk 'NR == FNR { want[$2] = $3; next } want[$2] != $3 { print "frame " $2 ": " $3 ", decode " want[$2]; bad = 1 }
          END { exit bad }' expected shown >&2; then
  echo "copied planes differ from the decode" >&2
  exit 1
fi
last=$(tail -1 shown | cut -d' ' -f2)
total=$(wc -l <expected)
[ "$last" -eq $((total - 1)) ] || { echo "last frame shown $last, the movie has $total" >&2; exit 1; }
# The logged frames' draws: the movie's quad (entered into table 120)
# samples the three planes of one set.
if ! grep -aEq 'tex0 "movie Y([01])" tex1 "movie U\1" tex2 "movie V\1"' "$game/stderr"; then
  echo "no draw samples the movie's planes" >&2
  exit 1
fi
echo "$(wc -l <shown) of $total frames shown, each as decoded, and drawn"
