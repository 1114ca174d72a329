#!/usr/bin/env bash
# Stands in for the demodata tool in the run tests: "OPTION FOLDER" (the
# --game folder or a fixture added to it) copies the files the tool wrote
# for that option once, kept in CACHE under the tool's hash, and prints what
# the tool printed then. The tool's other uses run the tool itself.
# Usage: demo_folder.sh DEMODATA CACHE [OPTION FOLDER | ARGS...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
tool=$1 cache=$2
shift 2
if [ $# -ne 2 ] || [[ "$1" != --* ]]; then
  exec "$tool" "$@"
fi
option=$1 folder=$2
hash=$(sha1sum "$tool" | cut -c1-16)
entry="$cache/$hash${option}"
if [ ! -d "$entry" ]; then
  mkdir -p "$cache"
  made=$(mktemp -d "$cache/.new.XXXXXX")
  zv_remove_on_exit "$made"
  mkdir "$made/files"
  "$tool" "$option" "$made/files" | sed "s|$made/files|@FOLDER@|g" >"$made/out"
  # The first of two tests that wrote the same entry keeps its copy.
  mv -T "$made" "$entry" 2>/dev/null || true
  # Entries of an earlier build of the tool go.
  find "$cache" -mindepth 1 -maxdepth 1 -name '[0-9a-f]*' ! -name "$hash-*" -exec rm -rf {} + 2>/dev/null || true
fi
mkdir -p "$folder"
cp -R "$entry/files/." "$folder/"
sed "s|@FOLDER@|$folder|g" "$entry/out"
