#!/usr/bin/env bash
# Checks that each source folder includes only folders at or below its own
# layer. Layers are listed bottom first; a folder may include its own layer
# and any layer listed before it. The list is the Layout table of
# CONTRIBUTING.md, which says what each folder holds.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2

layers=(
  "frontend/base"
  "frontend/model"
  "frontend/semantics"
  "frontend/lexer"
  "frontend/ilfile"
  "frontend/parser"
  "frontend/driver"
  "ilshow"
  "checker/common"
  "checker/base"
  "checker/semantics"
  "checker/reader"
  "checker"
)
# Folders above every listed layer: a listed folder may not include them.
above=("programs")

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
for a in "${above[@]}"; do rank[$a]=${#layers[@]}; done

# Every quoted include of every listed folder's own files, read by one grep:
# "file:#include "folder/name.h"".
files=()
for dir in "${layers[@]}"; do
  for f in "$dir"/*.cpp "$dir"/*.h "$dir"/*.def; do
    [ -f "$f" ] && files+=("$f")
  done
done
bad=0
while IFS= read -r line; do
  f=${line%%:*}
  inc=${line#*:}
  inc=${inc#*\"}
  inc=${inc%%\"*}
  own=${rank[${f%/*}]}
  target=${inc%/*}
  [ "$target" = "$inc" ] && target=.
  r=${rank[$target]:--1}
  if [ "$r" -lt 0 ]; then
    echo "$f includes $inc: a folder outside the layers"
    bad=1
  elif [ "$r" -gt "$own" ]; then
    echo "$f includes $inc: a layer above its own"
    bad=1
  fi
done < <(grep -H '^#include "' "${files[@]}")
[ $bad -eq 0 ] && echo "layers hold"
exit $bad
