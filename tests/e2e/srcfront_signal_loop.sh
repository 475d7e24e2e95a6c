#!/usr/bin/env bash
# Interrupts srcfront at random moments and checks what each run leaves.
#
# Usage: srcfront_signal_loop.sh [RUNS [MODULES]]   (by default 200 and 40)
#
# srcfront ($SRCFRONT_BIN, else the one on PATH) compiles a generated source
# of MODULES modules, each with an INCLUDE file, writing an IL file (-o), a
# raw listing (-L), a cross-reference (-X), a diagnostics file (-S) and one
# module file per module (-M). Before each run every output holds a file of
# an earlier run; one of the signals INT, TERM, HUP, PIPE, XCPU, USR1 and
# ALRM (each of which would end the process by default) is sent at a random
# moment of the run (up to a little beyond the time a whole run takes).
# After each run:
#   - no new file (NAME.XXXXXX) is left;
#   - a run that completed (status 0; srcfront ignores SIGPIPE, which it
#     sees only as a failed write) has put every output in place, each the
#     same as that of an uninterrupted run;
#   - a run that the signal ended (status 4) has left every earlier file as
#     it was, but for the IL file, which it removes once it has begun its
#     own, as a run with errors does;
#   - a run killed before it could take the signal (status 128 + signal) has
#     written nothing.
# Any other outcome is reported with the run's number, signal and delay,
# and the script ends with status 1. It runs in a folder of its own under
# TMPDIR (removed at the end) and prints one line when every run was sound.
# Set VERBOSE=1 to see how many runs ended each way.
set -u
runs=${1:-200}
modules=${2:-40}
srcfront=${SRCFRONT_BIN:-$(command -v srcfront)}
if [ -z "$srcfront" ] || [ ! -x "$srcfront" ]; then
  echo "srcfront_signal_loop.sh: no srcfront (set SRCFRONT_BIN or PATH)" >&2
  exit 2
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/signal_loop.XXXXXX") || exit 2
cleanup() { rm -rf "$work"; }
trap cleanup EXIT
cd "$work" || exit 2
# A pause without starting a process (whose start-up would take as long as
# a run): a read from a FIFO that nothing ever writes, ended by its time-out.
mkfifo .never || exit 2
exec {never}<>.never
pause() { read -r -t "$1" -u "$never" _ || true; }
export SOURCE_DATE_EPOCH=1700000000
ulimit -c 0  # a run that SIGXCPU kills before it takes the signal dumps no core

# The source: modules M1..Mn, each including inc.h and holding variables
# and a procedure that uses them, and a program that uses them all.
{
  for ((m = 1; m <= modules; m++)); do
    echo "module m$m"
    echo "  implicit none"
    echo "  include 'inc.h'"
    for ((v = 1; v <= 20; v++)); do echo "  real :: a${v}(10) = 0.0"; done
    echo "contains"
    echo "  subroutine s$m(x)"
    echo "    real, intent(inout) :: x"
    for ((v = 1; v <= 20; v++)); do echo "    x = x + a${v}(k) * ${v}.0"; done
    echo "  end subroutine s$m"
    echo "end module m$m"
  done
  echo "program p"
  for ((m = 1; m <= modules; m++)); do echo "  use m$m, only: s$m"; done
  echo "  implicit none"
  echo "  real :: y = 1.0"
  for ((m = 1; m <= modules; m++)); do echo "  call s$m(y)"; done
  echo "  print *, y"
  echo "end program p"
} > gen.f90
echo "  integer, parameter :: k = 3" > inc.h

outputs=(x.cil l.txt x.txt s.txt)
for ((m = 1; m <= modules; m++)); do outputs+=("mods/M$m.mod"); done
mkdir mods ref
options=(-M mods -o x.cil -L l.txt -X x.txt -S s.txt gen.f90)

# The outputs of an uninterrupted run, and how long it takes (the second of
# two runs, so that the time is that of a run whose files are cached).
# The clock is bash's own, read without starting a process.
now_us() { local t=${EPOCHREALTIME/[.,]/}; echo "${t:-$(($(date +%s%N) / 1000))}"; }
for warm in 1 2; do
  start=$(now_us)
  if ! "$srcfront" "${options[@]}"; then
    echo "srcfront_signal_loop.sh: the uninterrupted run failed" >&2
    cat s.txt >&2
    exit 1
  fi
  span=$(($(now_us) - start))  # microseconds
done
for f in "${outputs[@]}"; do cp "$f" "ref/${f//\//_}"; done

# The file an earlier run left as output f holds the line "earlier f".
is_earlier() { # f
  local line=
  [ -f "$1" ] && IFS= read -r line < "$1"
  [ "$line" = "earlier $1" ]
}
fail() {
  echo "run $n ($sig after ${delay}us, status $status): $*"
  exit 1
}

set -m  # background runs take interrupts, as a run started from a terminal
completed=0 ended=0 killed=0
for ((n = 1; n <= runs; n++)); do
  for f in "${outputs[@]}"; do echo "earlier $f" > "$f"; done
  sigs=(INT TERM HUP PIPE XCPU USR1 ALRM)
  sig=${sigs[RANDOM % ${#sigs[@]}]}
  delay=$(((RANDOM * 32768 + RANDOM) % (span * 6 / 5 + 1)))
  # A background run that the signal ends before it has become srcfront is
  # still a copy of this shell: it must not have the trap that removes the
  # folder.
  trap - EXIT
  "$srcfront" "${options[@]}" 2>/dev/null &
  pid=$!
  trap cleanup EXIT
  printf -v seconds '%d.%06d' $((delay / 1000000)) $((delay % 1000000))
  pause "$seconds"
  kill -"$sig" "$pid" 2>/dev/null
  status=0
  wait "$pid" 2>/dev/null || status=$?

  left=$(find . -path ./ref -prune -o -type f -regextype posix-extended \
           -regex '.*\.[A-Za-z0-9]{6}$' -print)
  [ -z "$left" ] || fail "new files left: $left"
  case $status in
    0)
      completed=$((completed + 1))
      for f in "${outputs[@]}"; do
        cmp -s "$f" "ref/${f//\//_}" || fail "$f is not the new file"
      done
      ;;
    4)
      ended=$((ended + 1))
      [ ! -e x.cil ] || is_earlier x.cil || fail "x.cil is not the earlier file"
      for f in "${outputs[@]:1}"; do is_earlier "$f" || fail "$f is not the earlier file"; done
      ;;
    129 | 130 | 138 | 141 | 142 | 143 | 152)
      [ "$status" = $((128 + $(kill -l "$sig"))) ] || fail "ended by another signal"
      killed=$((killed + 1))
      for f in "${outputs[@]}"; do is_earlier "$f" || fail "$f is not the earlier file"; done
      ;;
    *) fail "unexpected status" ;;
  esac
done
[ "${VERBOSE:-0}" = 1 ] &&
  echo "$completed completed, $ended ended by the signal, $killed killed before taking it (a run: ${span}us)"
echo "$runs runs: no new file left, no mixed set of outputs"
