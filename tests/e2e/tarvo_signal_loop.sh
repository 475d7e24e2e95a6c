#!/usr/bin/env bash
# Run by hand, not by the suite (its moments are random):
#   tests/e2e/tarvo_signal_loop.sh build/bin [RUNS]
# Starts tarvo RUNS times (200 by default) on a generated set of modules and
# INCLUDE files with every output it can write, sends each run a signal at a
# random moment of its length (an interrupt, a termination request, a
# hangup, a CPU-time limit's SIGXCPU, SIGUSR1, SIGALRM, or SIGPIPE, which
# tarvo ignores, so that such a run goes on to its end), and checks what
# each run leaves: no new file (NAME.XXXXXX) of an output, and either every
# earlier output as it was or every output new and whole (the same as a run
# that was not signalled), never a mix; a run that leaves every output new
# must end with status 0, as one that was not signalled (a signal that comes
# once the outputs are in place waits for the end). Half the runs check the
# sources with the report (-o), the -S files, the program database and the
# dependency file; the other half build the library table beside the
# report, the database and the dependency file. Prints one line per run that
# goes wrong and a summary; the status is 1 when any run went wrong.
set -u
bin=$(cd "${1:?usage: $0 BIN-DIR [RUNS]}" && pwd)
runs=${2:-200}
here=$(cd "$(dirname "$0")/../.." && pwd)
export TARVOHOME="$here/checker/data"
unset TARVOCFG
# A signal whose default action dumps core (SIGXCPU) leaves no core file.
ulimit -c 0
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvo_signals.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2

# The sources: a chain of modules, each in a file of its own with an
# INCLUDE file, and a file of subroutines that uses the last module.
for ((m = 1; m <= 30; m++)); do
  {
    echo "module m$m"
    ((m > 1)) && echo "  use m$((m - 1))"
    echo "  include 'inc$m.h'"
    echo "contains"
    echo "  subroutine p$m(x)"
    echo "    real :: x"
    echo "    x = x + k$m"
    echo "  end subroutine p$m"
    echo "end module m$m"
  } > "m$m.f90"
  echo "  integer :: k$m = $m" > "inc$m.h"
done
{
  echo "module top"
  echo "  use m30"
  echo "end module top"
  bash "$here/bench/gen_source.sh" 1500
} > subs.f90
sources=$(for ((m = 30; m >= 1; m--)); do echo "m$m.f90"; done)
sources="subs.f90 $sources"

check_args="-o rep.txt -S list -M tvx:db.tvx,depend:deps"
check_outputs="rep.txt list.lnt list.stt list.xrf db.tvx deps.dep"
lib_args="-L lib -o librep.txt -M tvx:libdb.tvx,depend:libdeps"
lib_outputs="lib.lbt librep.txt libdb.tvx libdeps.dep"

# What a run that completes writes (the reports without their first lines,
# which hold the time), and how long it takes.
mkdir ref
strip() { case $1 in *.txt | *.lnt) tail -n +3 "$1" ;; *) cat "$1" ;; esac; }
start=$(date +%s%N)
# shellcheck disable=SC2086
"$bin/tarvo" $check_args $sources > /dev/null 2>&1 || { echo "the reference run failed"; exit 2; }
# shellcheck disable=SC2086
"$bin/tarvo" $lib_args $sources > /dev/null 2>&1 || { echo "the reference library run failed"; exit 2; }
took=$((($(date +%s%N) - start) / 2000))  # microseconds per run
for f in $check_outputs $lib_outputs; do strip "$f" > "ref/$f"; done
echo "one run takes about $((took / 1000)) ms"

bad=0
signals=(INT TERM HUP PIPE XCPU USR1 ALRM)
for ((r = 1; r <= runs; r++)); do
  if ((r % 2)); then args=$check_args outputs=$check_outputs; else args=$lib_args outputs=$lib_outputs; fi
  for f in $outputs; do echo "earlier $f" > "$f"; done
  rm -f lib.lbt.lock
  [ "${outputs#lib.lbt}" != "$outputs" ] && rm -f lib.lbt
  sig=${signals[RANDOM % ${#signals[@]}]}
  # A moment from the start to a little after the end of a run.
  wait_us=$(((RANDOM * 32768 + RANDOM) % (took * 11 / 10 + 1)))
  set -m
  # shellcheck disable=SC2086
  "$bin/tarvo" $args $sources > /dev/null 2> err.txt &
  pid=$!
  set +m
  sleep "$(printf '%d.%06d' $((wait_us / 1000000)) $((wait_us % 1000000)))"
  kill -"$sig" "$pid" 2> /dev/null
  status=0
  wait "$pid" 2> /dev/null || status=$?
  temps=$(ls -A | grep -E '\.(txt|lnt|stt|xrf|tvx|dep|lbt)\.[A-Za-z0-9]{6}$')
  earlier=0 new=0 other=""
  for f in $outputs; do
    if [ "$f" = lib.lbt ] && [ ! -e lib.lbt ]; then
      earlier=$((earlier + 1))  # the table was not there before
    elif echo "earlier $f" | cmp -s - "$f"; then
      earlier=$((earlier + 1))
    elif cmp -s <(strip "$f") "ref/$f"; then
      new=$((new + 1))
    else
      other="$other $f"
    fi
  done
  n=$(echo $outputs | wc -w)
  verdict=""
  [ -n "$temps" ] && verdict="$verdict temporaries left:$(echo $temps)"
  [ -n "$other" ] && verdict="$verdict outputs neither earlier nor whole:$other"
  if [ -z "$other" ] && ((earlier != n && new != n)); then
    verdict="$verdict a mixed set ($earlier earlier, $new new)"
  fi
  if ((status == 0 && new != n)); then verdict="$verdict status 0 without every output new"; fi
  if ((status != 0 && new == n)); then verdict="$verdict status $status with every output new"; fi
  if [ -n "$verdict" ]; then
    echo "run $r ($sig after $wait_us us, status $status):$verdict"
    bad=$((bad + 1))
  fi
  case $status in
    0) completed=$((${completed:-0} + 1)) ;;
    *) interrupted=$((${interrupted:-0} + 1)) ;;
  esac
done
echo "$runs runs: ${interrupted:-0} interrupted, ${completed:-0} completed, $bad wrong"
((bad == 0))
