#!/usr/bin/env bash
# Holds the folders to their layers: no folder includes from a folder that uses it, so the
# includes between folders form no loop. A folder is one of source/'s (with whatever lies
# below it: kernels/x86/ belongs to kernels/), source/ itself (TYUVReader, which uses them
# all), or one of the top-level folders that hold code. Prints the edges of every loop it
# finds and exits 1; prints the order of the folders and exits 0 when there is none.
#   tools/check-layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."

code_folders=(source picture view ui cli app)

# The folder a file of the tree belongs to.
folder_of() {
  local path=$1
  case $path in
    source/*/*) path=${path#source/}; printf 'source/%s\n' "${path%%/*}" ;;
    source/*) printf 'source\n' ;;
    *) printf '%s\n' "${path%%/*}" ;;
  esac
}

# The file an include names, as the compiler finds it from FILE: beside it, then from
# source/ (which spells every include of the frame source), then in a top-level folder.
resolve() {
  local file=$1 name=$2 dir
  if [ -f "$(dirname "$file")/$name" ]; then
    printf '%s\n' "$(dirname "$file")/$name"
    return
  fi
  for dir in "${code_folders[@]}"; do
    if [ -f "$dir/$name" ]; then
      printf '%s\n' "$dir/$name"
      return
    fi
  done
}

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
while IFS= read -r file; do
  from=$(folder_of "$file")
  while IFS= read -r name; do
    target=$(resolve "$file" "$name")
    [ -n "$target" ] || continue
    to=$(folder_of "$target")
    [ "$to" = "$from" ] || printf '%s %s %s\n' "$from" "$to" "$file -> $name" >>"$edges"
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files -- "${code_folders[@]/%//*.h}" "${code_folders[@]/%//*.cpp}")

# tsort names the folders of a loop on standard error.
loop_file=$(mktemp)
trap 'rm -f "$edges" "$loop_file"' EXIT
order=$(cut -d' ' -f1,2 "$edges" | sort -u | tsort 2>"$loop_file") || true
if [ -s "$loop_file" ]; then
  folders=$(sed -n 's/^tsort: //p' "$loop_file" | grep -v 'input contains a loop' | sort -u)
  printf 'Folders that include each other: %s\nThe includes between them:\n' "$(tr '\n' ' ' <<<"$folders")" >&2
  while read -r from to what; do
    grep -qxF "$from" <<<"$folders" && grep -qxF "$to" <<<"$folders" && printf '  %s\n' "$what" >&2
  done <"$edges"
  exit 1
fi
printf 'No folder includes from one that uses it. From the top down: %s\n' "$(tr '\n' ' ' <<<"$order")"
