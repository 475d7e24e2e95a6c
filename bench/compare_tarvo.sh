#!/usr/bin/env bash
# Runs two builds of tarvo over the same sources and reports every output
# that differs: the report, the program database (-M tvx:) and the library
# table (-L), plain, with the usage checks (-u -w -f), as Fortran 77 (-7).
# The sources: every Fortran file of the tarvo and module end-to-end cases,
# alone and with the other files of its case, the fcvs programs, and the
# multi-module programs of bench/modules. Prints the number of runs compared
# and of those that differ; exits 1 when any differs.
# Usage: bench/compare_tarvo.sh OLD_BIN_DIR NEW_BIN_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
old=$(cd "$1" && pwd) new=$(cd "$2" && pwd)
fcvs="${FCVS_DIR:-$here/../../shared/corpus/fcvs}"
export SOURCE_DATE_EPOCH=1700000000 TZ=UTC LC_ALL=C
unset TARVOCFG
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/compare_outputs.sh"

# one BIN DIR OPTS FILES...: a run in a fresh copy of the folder of the
# files (INCLUDE files beside them are found); what it wrote into DIR.
one() {
  local bin=$1 dir=$2 opts=$3; shift 3
  local src=${1%/*}
  rm -rf "$dir"; mkdir -p "$dir"
  cp -R "$src/." "$dir/"
  local names=()
  for f in "$@"; do names+=("${f##*/}"); done
  (cd "$dir" && TARVOHOME="$bin" timeout 60 "$bin/tarvo" $opts "${names[@]}" >report.txt 2>&1
   echo "status $?" >>report.txt)
  (cd "$src" && find . -type f) | while read -r f; do rm -f "$dir/$f"; done
}

# compare OPTS FILES...: the two builds on the same run.
compare() {
  local opts=$1; shift
  one "$old" "$work/old" "$opts" "$@"
  one "$new" "$work/new" "$opts" "$@"
  count_run "$work/old" "$work/new" "tarvo $opts $*"
}

every_mode() {
  local opts
  for opts in "" "-u -w -f" "-7" "-M tvx:db.tvx" "-L lib" "-u -w -f -M tvx:db.tvx -L lib"; do
    compare "$opts" "$@"
  done
}

is_fortran() { case $1 in *.f | *.F | *.f90 | *.F90 | *.for | *.FOR | *.hpf) return 0 ;; esac; return 1; }

# Generated: a chain of modules, and a chain whose module K uses K-1 and
# K-2 (every entity reached along many paths).
mkdir -p "$work/gen"
bash "$here/../tests/e2e/cases/tarvo_modules/long_use_chain/in/gen_chain.sh" 40 >"$work/gen/chain.f90"
{
  echo "module d1"; echo "  integer :: w1 = 1"; echo "end module d1"
  echo "module d2"; echo "  use d1"; echo "  integer :: w2 = 2"; echo "end module d2"
  for ((i = 3; i <= 30; i++)); do
    echo "module d$i"; echo "  use d$((i - 1))"; echo "  use d$((i - 2)), only: w$((i - 2)), x$i => w1"
    echo "  integer :: w$i = $i"; echo "end module d$i"
  done
  echo "program dp"; echo "  use d30"; echo "  use d15, only: w15"; echo "  print *, w1, w15, x30, x4, w30, y"; echo "end program dp"
} >"$work/gen/diamonds.f90"
# A lattice: module K uses K-1 and K-2 whole; every third renames a name of
# K-2, every fifth is PRIVATE but for its own variable, every seventh keeps
# one name of K-1 PRIVATE; a contained procedure reaches names by host.
{
  echo "module l1"; echo "  integer :: u1 = 1, r1 = 1"; echo "end module l1"
  echo "module l2"; echo "  use l1"; echo "  integer :: u2 = 2, r2 = 2"; echo "end module l2"
  for ((i = 3; i <= 25; i++)); do
    echo "module l$i"; echo "  use l$((i - 1))"
    if [ $((i % 3)) -eq 0 ]; then echo "  use l$((i - 2)), q$i => r$((i - 2))"; else echo "  use l$((i - 2))"; fi
    [ $((i % 5)) -eq 0 ] && { echo "  private"; echo "  public :: u$i"; }
    [ $((i % 7)) -eq 0 ] && echo "  private :: u$((i - 1))"
    echo "  integer :: u$i = $i, r$i = $i"; echo "end module l$i"
  done
  echo "program lp"; echo "  use l25"; echo "  implicit none"
  echo "  print *, u1, u24, u25, r23, q24, r1, q21, u9, u6, r10"; echo "  call inner"
  echo "contains"; echo "  subroutine inner"; echo "    print *, u22 + r21, u20, x"; echo "  end subroutine inner"
  echo "end program lp"
} >"$work/gen/lattice.f90"
# A chain whose every module has a derived type holding the one before, a
# generic, a COMMON and an EQUIVALENCE; the first has a defined operator.
{
  echo "module g1"; echo "  type t1"; echo "    integer :: k"; echo "  end type t1"
  echo "  interface op1"; echo "    module procedure f1"; echo "  end interface op1"
  echo "  interface operator(.x1.)"; echo "    module procedure f1"; echo "  end interface"
  echo "contains"; echo "  integer function f1(a, b)"; echo "    type(t1), intent(in) :: a, b"
  echo "    f1 = a%k + b%k"; echo "  end function f1"; echo "end module g1"
  for ((i = 2; i <= 40; i++)); do
    echo "module g$i"; echo "  use g$((i - 1))"
    echo "  type t$i"; echo "    type(t$((i - 1))) :: inner"; echo "  end type t$i"
    echo "  interface op$i"; echo "    module procedure f$i"; echo "  end interface op$i"
    echo "  common /c$i/ cm$i"; echo "  integer :: cm$i, e$i, q$i"; echo "  equivalence (e$i, q$i)"
    echo "contains"; echo "  integer function f$i(a)"; echo "    type(t$i), intent(in) :: a"
    echo "    f$i = op$((i - 1))(a%inner, a%inner) + cm$i"; echo "  end function f$i"; echo "end module g$i"
  done
  echo "program gp"; echo "  use g40"; echo "  type(t40) :: x"; echo "  type(t1) :: y, z"
  echo "  print *, op40(x), op1(y, z), y .x1. z, cm20, e30, q31, f5"; echo "end program gp"
} >"$work/gen/typed_chain.f90"
for dir in "$here"/../tests/e2e/cases/tarvo*/*/in "$here"/../tests/e2e/cases/modules/*/in "$here/modules" "$work/gen"; do
  [ -d "$dir" ] || continue
  files=()
  for f in "$dir"/*; do is_fortran "$f" && files+=("$f"); done
  [ ${#files[@]} -gt 0 ] || continue
  for f in "${files[@]}"; do every_mode "$f"; done
  [ ${#files[@]} -gt 1 ] && every_mode "${files[@]}"
done
if [ -d "$fcvs" ]; then
  for f in "$fcvs"/*.f; do every_mode "$f"; done
fi
echo "$runs runs compared, $differ differ"
[ "$differ" -eq 0 ]
