#!/usr/bin/env bash
# tarvo's program database over many files: tarvo with and without
# -M tvx:NAME on 2,000 files (the size of a large library's source folder)
# and on 8,000, each file one subroutine of bench/gen_source.sh, the files
# named in order as a project's are. The database should cost a small
# factor of the run without it, the same for both sizes; a factor that
# grows with the number of files is a cost per statement and per file.
# Nothing is timed against a limit: the script only prints.
# Usage: bench/tvx_files.sh [build/bin]
set -u
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../build/bin}" && pwd)
. "$here/timing.sh"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

printf '%-24s %12s %14s %8s\n' "files" "plain (s)" "-M tvx: (s)" "ratio"
for n in 2000 8000; do
  rm -rf files; mkdir files
  # One subroutine a file: files/s00001.f90 ...; the helper joins the last.
  bash "$here/gen_source.sh" "$n" | awk '
    /^subroutine s[0-9]+\(/ { name = sprintf("files/s%05d.f90", ++k) }
    { print > name }'
  seconds "$bin/tarvo" files/*.f90; plain=$t
  seconds "$bin/tarvo" -M tvx:db.tvx files/*.f90; tvx=$t
  printf '%-24s %12s %14s %8s\n' "$n files" "$plain" "$tvx" "$(ratio "$tvx" "$plain")"
done
echo "(the ratio should stay small and alike for both sizes)"
