#!/usr/bin/env bash
# scripts/check-docs on copies of this tree's README.md and docs/ and on
# small fixture trees: the copy passes silently; a README of 201 lines, or
# with a line of 101 characters, fails and says where the text belongs; a
# link to a file or a heading that does not exist fails and is named; and
# scripts/test stops at the long README before it builds anything.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
check=$1
source_root=$2
work=$(zv_temp_dir)
zv_remove_on_exit "$work"
failures=0

# copy_tree NAME: this tree's README.md and docs/ in $work/NAME.
copy_tree() {
  tree=$work/$1
  mkdir -p "$tree"
  cp "$source_root/README.md" "$tree/"
  cp -r "$source_root/docs" "$tree/"
}

# fixture_tree NAME: a README with two headings and a docs file linking
# into it, in $work/NAME.
fixture_tree() {
  tree=$work/$1
  mkdir -p "$tree/docs" "$tree/tools"
  printf '%s\n' '# Title' '' 'See [the notes](docs/notes.md#the-walk-scriptsrun) and [tools](tools/).' \
    '' '## Running it' '' '## Running it' '' '```' '[not a link](nowhere.md)' '```' \
    'A `[code](nowhere.md)` span.' >"$tree/README.md"
  printf '%s\n' '# Notes' '' '## The walk (`scripts/run`)' '' 'Back to [the second](../README.md#running-it-1),' \
    '[the first](../README.md#running-it) and [this one](#notes).' >"$tree/docs/notes.md"
}

# expect NAME CODE PATTERN: runs the check on the tree; wants exit CODE and
# output matching PATTERN (empty: no output at all).
expect() {
  local name=$1 code=$2 pattern=$3 out rc=0
  out=$("$check" "$tree" 2>&1) || rc=$?
  if [ "$rc" -ne "$code" ]; then
    echo "FAIL $name: exit $rc, expected $code; output:" >&2
    echo "$out" >&2
    failures=$((failures + 1))
  elif [ -z "$pattern" ] && [ -n "$out" ]; then
    echo "FAIL $name: expected no output, got:" >&2
    echo "$out" >&2
    failures=$((failures + 1))
  elif [ -n "$pattern" ] && ! grep -qE "$pattern" <<<"$out"; then
    echo "FAIL $name: output does not match '$pattern':" >&2
    echo "$out" >&2
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

copy_tree copy
expect "a copy of this tree's README and notes passes silently" 0 ""

copy_tree long
while [ "$(wc -l <"$tree/README.md")" -lt 201 ]; do echo "More." >>"$tree/README.md"; done
expect "a README of 201 lines fails" 1 '^README.md: 201 lines, at most 200$'
expect "and says where the text belongs" 1 "what is built goes to docs/layout.md's \"What runs today\", what a demo variant shows to docs/running.md's variants table"

copy_tree wide
printf '%s\n' "$(printf 'x%.0s' {1..101})" >>"$tree/README.md"
expect "a README line of 101 characters fails and is named" 1 "^README.md:$(wc -l <"$tree/README.md"): 101 characters, at most 100$"

copy_tree exactly
while [ "$(wc -l <"$tree/README.md")" -lt 199 ]; do echo "More." >>"$tree/README.md"; done
printf '%s\n' "$(printf 'x%.0s' {1..100})" >>"$tree/README.md"
expect "200 lines and a line of 100 characters pass" 0 ""

fixture_tree links
expect "links to files, folders, headings with code and punctuation, repeated headings pass; code is skipped" 0 ""

fixture_tree missing-file
printf '%s\n' 'And [gone](docs/gone.md).' >>"$tree/README.md"
expect "a link to a missing file fails and is named" 1 '^README.md:13: link to docs/gone.md: no file docs/gone.md$'

fixture_tree missing-heading
printf '%s\n' 'And [there](../README.md#running-it-2).' >>"$tree/docs/notes.md"
expect "a link to a missing heading fails and is named" 1 \
  '^docs/notes.md:7: link to \.\./README.md#running-it-2: README.md has no heading #running-it-2$'

fixture_tree own-heading
printf '%s\n' 'And [here](#the-walk).' >>"$tree/docs/notes.md"
expect "an anchor into the same file is checked too" 1 '^docs/notes.md:7: link to #the-walk: docs/notes.md has no heading #the-walk$'

# scripts/test on a tree with the long README: the check stops it before
# the builds (a cmake that would configure one records it).
tree=$work/command
mkdir -p "$tree/scripts" "$work/bin"
cp "$source_root/scripts/test" "$source_root/scripts/check-docs" "$tree/scripts/"
cp "$work/long/README.md" "$tree/"
cp -r "$source_root/docs" "$tree/"
printf '%s\n' '#!/bin/sh' 'exit 0' >"$tree/scripts/setup"
cp "$tree/scripts/setup" "$tree/scripts/check-layers"
printf '%s\n' '#!/bin/sh' "echo cmake >>'$work/cmake-called'" 'exit 1' >"$work/bin/cmake"
chmod +x "$tree/scripts/"* "$work/bin/cmake"
rc=0
out=$(PATH="$work/bin:$PATH" bash "$tree/scripts/test" 2>&1) || rc=$?
if [ "$rc" -eq 0 ] || [ -e "$work/cmake-called" ] || ! grep -q '^README.md: 201 lines, at most 200$' <<<"$out"; then
  echo "FAIL scripts/test with a 201-line README: exit $rc, cmake called: $([ -e "$work/cmake-called" ] && echo yes || echo no); output:" >&2
  echo "$out" >&2
  failures=$((failures + 1))
else
  echo "ok   scripts/test fails at a 201-line README before it builds"
fi

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
