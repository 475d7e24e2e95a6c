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
# source that compiles without error and leaves no IL file. Prints only
# these, then "listed N" with the number of IL files listed.
set -u
tests="$TOOLKIT_SOURCE_DIR/tests"
what=$1
shift
mkdir html
listed=0
list_file() { # IL or module file, name to report
  listed=$((listed + 1))
  local name=${2//[\/: ]/_}
  iltool html "$1" >"html/$name.html" 2>listing.err ||
    echo "iltool html $2: status $? $(head -c 200 listing.err)"
  for mode in text fortran; do
    iltool $mode "$1" >listing.$mode 2>listing.err ||
      echo "iltool $mode $2: status $? $(head -c 200 listing.err)"
  done
}
if [ "$what" = files ]; then
  while IFS= read -r -d '' f; do
    if iltool check "$f" 2>/dev/null; then
      list_file "$f" "${f#"$tests"/}"
    else
      echo "rejected ${f#"$tests"/}"
    fi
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
      (cd "c$n" && srcfront -M . -o "$base.cil" "$base" >/dev/null 2>&1)
      status=$?
      if [ -f "$src.cil" ]; then
        list_file "$src.cil" "${dir#"$tests"/}/$base"
      elif [ $status -eq 0 ]; then
        echo "${dir#"$tests"/}/$base: compiled without an IL file"
      fi
    done
    for f in "c$n"/*.mod; do
      [ -f "$f" ] && list_file "$f" "${dir#"$tests"/}: ${f##*/}"
    done
  done < <(find "$@" -type f \( -name '*.f90' -o -name '*.f' \) -printf '%h\0' | sort -zu)
fi
if [ "$listed" -gt 0 ]; then
  python3 "$tests/e2e/check_listing_html.py" html/*.html
fi
echo "listed $listed"
