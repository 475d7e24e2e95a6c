#!/usr/bin/env bash
# Runs two builds of srcfront over the same sources and reports every run
# whose IL file, module files, diagnostics or exit status differ, each run
# once without and once with a cross-reference file (-X), whose own content
# is not compared. The sources: the fcvs programs (-F), the f90-projects
# file by file in the order of their ORDER files (-M, modules before their
# users), and the suite's own Fortran files (e2e inputs and annotated
# fixtures) that compile without an error in the old build. Prints the
# number of runs compared and of those that differ; exits 1 when any differs.
# Usage: bench/compare_srcfront.sh OLD_BIN_DIR NEW_BIN_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
old=$(cd "$1" && pwd) new=$(cd "$2" && pwd)
fcvs="${FCVS_DIR:-$here/../../shared/corpus/fcvs}"
projects="${F90_PROJECTS_DIR:-$here/../../shared/corpus/f90-projects}"
export SOURCE_DATE_EPOCH=1700000000 TZ=UTC LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/compare_outputs.sh"
skipped=0

# one BIN DIR SRCDIR OPTS FILE: srcfront on FILE, run in SRCDIR (which it
# only reads), the IL file and module files written into DIR/out, the
# diagnostics and status into DIR/out/result.txt. Each build keeps its module
# folder DIR/mods between the files of a project; during a run it is
# $work/mods, so that the messages of both builds name the same folder.
one() {
  local bin=$1 dir=$2 src=$3 opts=$4 file=$5
  rm -rf "$dir/out" "$work/mods"; mkdir -p "$dir/out" "$dir/mods"
  mv "$dir/mods" "$work/mods"
  (cd "$src" && timeout 60 "$bin/srcfront" $opts -M "$work/mods" -o "$work/x.cil" "$file" \
     >"$dir/out/result.txt" 2>&1
   echo "status $?" >>"$dir/out/result.txt")
  [ -e "$work/x.cil" ] && mv "$work/x.cil" "$dir/out/"
  cp -R "$work/mods/." "$dir/out/"
  mv "$work/mods" "$dir/mods"
}

# compare SRCDIR OPTS FILE: the two builds on the same run.
compare() {
  one "$old" "$work/old" "$@"
  one "$new" "$work/new" "$@"
  count_run "$work/old/out" "$work/new/out" "srcfront $2 $3 (in $1)"
}

# both SRCDIR OPTS FILE: without and with -X (the -X file outside the folders compared).
both() {
  compare "$1" "$2" "$3"
  compare "$1" "$2 -X $work/x.xrf" "$3"
}

fresh_modules() { rm -rf "$work/old/mods" "$work/new/mods"; }

if [ -d "$fcvs" ]; then
  for f in "$fcvs"/*.f; do
    fresh_modules
    both "$fcvs" "-F" "${f##*/}"
  done
else
  echo "no fcvs folder: $fcvs"
fi

if [ -d "$projects" ]; then
  for p in "$projects"/*/; do
    for x in "" "-X $work/x.xrf"; do
      fresh_modules
      for f in $(cat "$p/ORDER"); do compare "$p" "$x" "$f"; done
    done
  done
else
  echo "no f90-projects folder: $projects"
fi

# The suite's own files: each alone, in its folder, those that the old build
# compiles without an error (free form for .f90, fixed form for .f).
while IFS= read -r f; do
  case $f in *.f) form=-F ;; *) form= ;; esac
  fresh_modules
  rm -rf "$work/probe"; mkdir -p "$work/probe"
  if ! (cd "${f%/*}" && timeout 60 "$old/srcfront" -n $form -M "$work/probe" "${f##*/}" >/dev/null 2>&1); then
    skipped=$((skipped + 1))
    continue
  fi
  both "${f%/*}" "$form" "${f##*/}"
done < <(find "$here/../tests" -type f \( -name '*.f' -o -name '*.f90' \) | sort)

echo "runs compared: $runs, differing: $differ (suite files that do not compile, left out: $skipped)"
[ "$differ" -eq 0 ]
