#!/usr/bin/env bash
# Runs both IL listings (HTML, plain text, Fortran) over IL files, from the
# current (empty) folder:
#   list_every_il.sh files DIR...     the IL and module files under the DIRs
#   list_every_il.sh sources DIR...   the IL and module files that srcfront
#                                     writes for every Fortran source there
# Every file taken must be listed: every listing must run to its end with
# status 0 and every HTML listing must be well formed. The files mode names
# each file that the reader rejects ("rejected NAME"), for the caller to
# compare with the files it knows to be damaged; the sources mode reports a
# source that compiles without error and leaves no IL file, and a compilation
# that ends otherwise than with a status of srcfront's own. Prints only these,
# then "listed N" with the number of IL files listed.
#
# A file with the same bytes as one listed before is counted as listed
# without being listed again: its listings are those of the other. The
# programs are run as their own files (ILTOOL_BIN, SRCFRONT_BIN, set by the
# case runner), not through the wrapper that records crashes: every run's
# status is checked here, a crash's included, and one process a run keeps the
# sweep fast.
set -u
tests="$TOOLKIT_SOURCE_DIR/tests"
iltool=${ILTOOL_BIN:-iltool}
srcfront=${SRCFRONT_BIN:-srcfront}
what=$1
shift
mkdir html
paths=() names=()
if [ "$what" = files ]; then
  while IFS= read -r -d '' f; do
    paths+=("$f") names+=("${f#"$tests"/}")
  done < <(find "$@" \( -name '*.cil' -o -name '*.mod' \) -print0 | sort -z)
else
  # Each folder of sources is compiled in a copy of its own, source by
  # source, so that the files of a case (modules, INCLUDE files) are at hand.
  n=0
  while IFS= read -r -d '' dir; do
    n=$((n + 1))
    mkdir "c$n"
    cp -R "$dir/." "c$n/"
    for src in "c$n"/*.f90 "c$n"/*.f; do
      [ -f "$src" ] || continue
      base=${src##*/}
      (cd "c$n" && "$srcfront" -M . -o "$base.cil" "$base" >/dev/null 2>&1)
      status=$?
      case $status in
        0 | 2 | 4) ;;
        *) echo "srcfront ${dir#"$tests"/}/$base: status $status" ;;
      esac
      if [ -f "$src.cil" ]; then
        paths+=("$src.cil") names+=("${dir#"$tests"/}/$base")
      elif [ $status -eq 0 ]; then
        echo "${dir#"$tests"/}/$base: compiled without an IL file"
      fi
    done
    for f in "c$n"/*.mod; do
      [ -f "$f" ] && paths+=("$f") names+=("${dir#"$tests"/}: ${f##*/}")
    done
  done < <(find "$@" -type f \( -name '*.f90' -o -name '*.f' \) -printf '%h\0' | sort -zu)
fi

listed=0
declare -A outcome  # by the bytes of a file taken: listed, rejected or failed
hashes=()
[ ${#paths[@]} -gt 0 ] && mapfile -t hashes < <(md5sum -- "${paths[@]}" | cut -c1-32)
[ ${#hashes[@]} -eq ${#paths[@]} ] || echo "md5sum: ${#hashes[@]} sums for ${#paths[@]} files"
for ((i = 0; i < ${#paths[@]}; i++)); do
  f=${paths[i]} name=${names[i]} hash=${hashes[i]:-$i}
  case ${outcome[$hash]:-} in
    listed) listed=$((listed + 1)); continue ;;
    rejected) echo "rejected $name"; continue ;;
    failed) echo "$name: the same bytes as a file whose listing failed"; continue ;;
  esac
  html="html/${name//[\/: ]/_}.html"
  "$iltool" html "$f" >"$html" 2>listing.err
  status=$?
  if [ $status -ne 0 ]; then
    rm -f "$html"
    if [ "$what" = files ] && [ $status -eq 4 ] &&
       grep -q 'invalid intermediate language file' listing.err; then
      echo "rejected $name"
      outcome[$hash]=rejected
    else
      echo "iltool html $name: status $status $(head -c 200 listing.err)"
      outcome[$hash]=failed
    fi
    continue
  fi
  listed=$((listed + 1))
  outcome[$hash]=listed
  for mode in text fortran; do
    "$iltool" $mode "$f" >listing.$mode 2>listing.err ||
      { echo "iltool $mode $name: status $? $(head -c 200 listing.err)"; outcome[$hash]=failed; }
  done
done
if [ -n "$(ls html)" ]; then
  python3 "$tests/e2e/check_listing_html.py" html/*.html
fi
echo "listed $listed"
