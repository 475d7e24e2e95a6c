#!/usr/bin/env bash
# Grows four kinds of long input tenfold and prints how the time grows:
# statement labels of one unit, members of one COMMON block, ELSE IF arms of
# one IF construct and a chain of modules each using the one before (used
# from the program, from a procedure the program contains, and with every
# module of the chain making its names PRIVATE but one). Each row should
# grow about tenfold; a ratio near 100 is a quadratic cost.
# Nothing is timed against a limit: the script only prints.
# Usage: bench/scaling.sh [build/bin]
set -u
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../build/bin}" && pwd)
. "$here/timing.sh"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }'; }

# Fixed form: N labelled statements, each the target of the GO TO before it.
labels() {
  awk -v n="$1" 'BEGIN {
    print "      PROGRAM P"; print "      INTEGER I"; print "      I = 0"
    for (k = 1; k <= n; k++) { printf "      GO TO %d\n", k; printf "%5d I = I + 1\n", k }
    print "      PRINT *, I"; print "      END" }'
}
# Fixed form: a COMMON block of N members, one statement each, all assigned.
common() {
  awk -v n="$1" 'BEGIN {
    print "      SUBROUTINE C"
    for (k = 1; k <= n; k++) printf "      COMMON /BIG/ V%d\n", k
    for (k = 1; k <= n; k++) printf "      V%d = V%d + 1.0\n", k, k % n + 1
    print "      END" }'
}
# Free form: one IF construct of N ELSE IF arms.
elseif() {
  awk -v n="$1" 'BEGIN {
    print "program p"; print "integer :: i"; print "i = 3"
    print "if (i == 0) then"; print "i = 1"
    for (k = 1; k <= n; k++) { printf "else if (i == %d) then\n", k; print "i = " k }
    print "end if"; print "print *, i"; print "end program p" }'
}
# Free form: N modules, each using the one before; a program uses the last
# and the variable of the first.
chain() {
  awk -v n="$1" 'BEGIN {
    print "module m1"; print "  integer :: v1"; print "end module m1"
    for (k = 2; k <= n; k++) printf "module m%d\n  use m%d\nend module m%d\n", k, k - 1, k
    print "program p"; print "  use m" n; print "  v1 = 1"; print "  print *, v1"; print "end program p" }'
}
# The same chain used from a procedure that the program contains.
chain_contained() {
  awk -v n="$1" 'BEGIN {
    print "module m1"; print "  integer :: v1"; print "end module m1"
    for (k = 2; k <= n; k++) printf "module m%d\n  use m%d\nend module m%d\n", k, k - 1, k
    print "program p"; print "  call s"; print "contains"; print "  subroutine s"; print "    use m" n
    print "    v1 = 1"; print "    print *, v1"; print "  end subroutine s"; print "end program p" }'
}
# A chain whose modules after the first make every name PRIVATE but V0.
chain_private() {
  awk -v n="$1" 'BEGIN {
    print "module m1"; print "  integer :: v0"; print "end module m1"
    for (k = 2; k <= n; k++) printf "module m%d\n  use m%d\n  private\n  public :: v0\nend module m%d\n", k, k - 1, k
    print "program p"; print "  use m" n; print "  v0 = 1"; print "  print *, v0"; print "end program p" }'
}

printf '%-56s %10s %10s %8s\n' "input" "1x (s)" "10x (s)" "ratio"
# row LABEL GENERATOR SIZE EXT command...: times the command on the
# generator's input of SIZE and of 10 SIZE.
row() {
  local label=$1 gen=$2 size=$3 ext=$4; shift 4
  local small big notes
  "$gen" "$size" >small.$ext
  "$gen" $((size * 10)) >big.$ext
  seconds "$@" small.$ext; small=$t notes=$note
  seconds "$@" big.$ext; big=$t
  [ -n "$note" ] && notes="${notes:+$notes, }$note"
  printf '%-56s %10s %10s %8s%s\n' "$label $size / $((size * 10))" "$small" "$big" \
    "$(ratio "$big" "$small")" "${notes:+  (a run $notes)}"
}
row "tarvo, labels" labels 9000 f "$bin/tarvo"
row "tarvo, COMMON members" common 10000 f "$bin/tarvo"
row "tarvo, ELSE IF arms" elseif 20000 f90 "$bin/tarvo"
row "srcfront, ELSE IF arms" elseif 20000 f90 "$bin/srcfront" -n
row "tarvo, chain of modules" chain 5000 f90 "$bin/tarvo"
row "tarvo, chain used in a contained procedure" chain_contained 5000 f90 "$bin/tarvo"
row "tarvo, chain of PRIVATE modules" chain_private 5000 f90 "$bin/tarvo"
echo "(about 10: linear; about 100: quadratic)"
