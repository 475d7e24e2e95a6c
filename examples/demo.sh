#!/usr/bin/env bash
# Runs the four programs on the examples, in examples/out/: srcfront
# compiles hello.f90 to an IL file, ilshow prints its program database,
# iltool checks that IL file and regenerates the program from it as Fortran,
# and tarvo checks hello.f90 with average.f90, which holds a deliberate
# error, so that its report shows a message.
# Usage: demo.sh [BIN [OUT]]: BIN holds the programs (build/bin); the outputs
# go to examples/out, made afresh, or to OUT, a folder not there yet.
set -u
bin=$(cd "${1:-build/bin}" && pwd) || exit 1
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -ge 2 ]; then
  out=$2
  mkdir "$out" || exit 1
else
  out="$here/out"
  rm -rf "$out" && mkdir -p "$out" || exit 1
fi
cd "$out" || exit 1
cp "$here/hello.f90" "$here/average.f90" . || exit 1
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1700000000}
export TARVOHOME="$here/../checker/data"

echo "== srcfront hello.f90    (checks the program, writes the IL file hello.cil)"
"$bin/srcfront" hello.f90; echo "(exit status $?)"
if [ -f hello.cil ]; then
  echo
  echo "== ilshow hello.cil    (the program database)"
  "$bin/ilshow" hello.cil; echo "(exit status $?)"
  echo
  echo "== iltool check hello.cil    (reads the IL file; silent when it is valid)"
  "$bin/iltool" check hello.cil; echo "(exit status $?)"
  echo
  echo "== iltool fortran hello.cil    (the program units regenerated from the IL file)"
  "$bin/iltool" fortran hello.cil; echo "(exit status $?)"
fi
echo
echo "== tarvo -u -w hello.f90 average.f90    (the report on standard output)"
echo "   average.f90 holds a DELIBERATE ERROR: it prints TOTAL, which is never set,"
echo "   so the report below must show Error #126 at its line 13."
"$bin/tarvo" -u -w hello.f90 average.f90; echo "(exit status $?)"
echo
echo "== the text of message 126 in tarvo's message file"
grep '^ *126 ' "$TARVOHOME/tarvo.err"
echo
echo "The outputs are in $PWD"
exit 0
