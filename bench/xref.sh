#!/usr/bin/env bash
# What the cross-reference file costs: srcfront on a large generated
# fixed-form file (bench/run.sh's generator) and a large free-form one
# (bench/gen_source.sh), each without outputs (-n), with the raw listing
# (-n -L) and with the cross-reference file (-n -X); the median of three
# runs of each, the size of the file written, and the ratios to -n alone.
# The two files cost about the same: each writes a line per source line
# (-L) or per name (-X). Nothing depends on the numbers.
# Usage: bench/xref.sh [build/bin] [routines in each file, default 4000]
set -u
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../build/bin}" && pwd)
count=${2:-4000}
source "$here/timing.sh"

bash "$here/../tests/e2e/cases/ilfile/large_generated/in/gen_fixed.sh" "$count" >big.f
bash "$here/gen_source.sh" "$count" >big.f90

printf '%-10s %-12s %9s %12s %7s\n' file options seconds "out bytes" ratio
for src in big.f big.f90; do
  case $src in *.f) form=-F ;; *) form= ;; esac
  base=
  for opts in "-n" "-n -L out.txt" "-n -X out.txt"; do
    rm -f out.txt
    seconds "$bin/srcfront" $form $opts "$src"
    [ -n "$note" ] && echo "$src $opts: $note"
    bytes=$( [ -e out.txt ] && wc -c <out.txt || echo 0)
    [ -z "$base" ] && base=$t
    printf '%-10s %-12s %9s %12s %7s\n' "$src" "${opts% out.txt}" "$t" "$bytes" \
      "$(awk -v a="$t" -v b="$base" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')"
  done
done
