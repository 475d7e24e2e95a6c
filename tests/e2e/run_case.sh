#!/usr/bin/env bash
# Runs one end-to-end case and compares what it did with what the case expects.
#
# A case is a folder:
#   cmd      shell text run by bash in a fresh empty working folder (required)
#   in/      files copied into the working folder before the run
#   stdout   expected standard output   (absent: must be empty)
#   stderr   expected standard error    (absent: must be empty)
#   status   expected exit status       (absent: 0)
#   out/     files that must exist afterwards with exactly this content
#   absent   names (one a line) that must not exist afterwards
#   requires shell text run before cmd; when it fails the case is skipped
#            (exit status 77) and what it printed says why
#
# The programs are found on PATH (the build's bin folder first). The run gets
# TZ=UTC, SOURCE_DATE_EPOCH=1700000000, USR_INCLUDE pointing to an empty
# folder and TOOLKIT_SOURCE_DIR; cmd may override any of them.
#
# cmd runs under pipefail: a pipeline's status is that of its last command
# that failed, so a case whose last step is a pipeline such as "srcfront | sed"
# sees the program's status, and a "grep" that may find nothing says so
# ("|| true", or "grep -c"). Each program of the bin folder is run through a
# wrapper (run_recorded, the fourth argument) that records every run that
# ends by a signal other than SIGPIPE (a crash, an abort, a sanitizer trap):
# such a run fails the case wherever it happened in cmd, whatever cmd did with
# its status and output. A case that kills a program on purpose, or needs the
# program's own file, names it by the variable <PROGRAM>_BIN (SRCFRONT_BIN,
# ...).
# Usage: run_case.sh <case-dir> <bin-dir> <source-dir> <run_recorded>
set -u
case_dir=$1
bin_dir=$2
src_dir=${3:-}
recorder=${4:-}
if [ ! -x "$recorder" ]; then
  echo "run_case.sh: the wrapper run_recorded is not at \"$recorder\""
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/.usr_include" "$work/.bin"
for prog in "$bin_dir"/*; do
  [ -f "$prog" ] || continue
  if [ ! -x "$prog" ]; then  # a data file the programs keep beside them
    ln -s "$prog" "$work/.bin/"
    continue
  fi
  name=${prog##*/}
  case $name in unit_* | replay_*) continue ;; esac
  ln -s "$recorder" "$work/.bin/$name"
  upper=${name^^}
  [[ $upper =~ ^[A-Z_][A-Z0-9_]*$ ]] && export "${upper}_BIN=$prog"
done
if [ -d "$case_dir/in" ]; then
  cp -R "$case_dir/in/." "$work/run/"
fi

(
  cd "$work/run" || exit 99
  export PATH="$work/.bin:$bin_dir:$PATH" TZ=UTC SOURCE_DATE_EPOCH=1700000000
  export USR_INCLUDE="$work/.usr_include" TOOLKIT_SOURCE_DIR="$src_dir"
  export RUN_RECORDED_BIN="$bin_dir" RUN_RECORDED_CRASHES="$work/crashes"
  if [ -f "$case_dir/requires" ]; then
    if ! reason=$(bash "$case_dir/requires" </dev/null 2>&1); then
      echo "skipped: ${reason:-requirement not met}"
      exit 77
    fi
  fi
  exec bash -o pipefail "$case_dir/cmd" </dev/null >"$work/stdout" 2>"$work/stderr"
)
status=$?
if [ "$status" = 77 ] && [ -f "$case_dir/requires" ] && [ ! -s "$work/stdout" ] && [ ! -e "$work/stderr" ]; then
  exit 77
fi

fail=0
if [ -s "$work/crashes" ]; then
  echo "--- a program ended by a signal:"
  cat "$work/crashes"
  fail=1
fi
compare() { # what expected-file actual-file
  local what=$1 exp=$2 act=$3
  if ! cmp -s "$exp" "$act"; then
    echo "--- $what differs (expected vs actual):"
    diff -u "$exp" "$act" | head -n 60
    fail=1
  fi
}

exp_status=0
[ -f "$case_dir/status" ] && exp_status=$(tr -d ' \n' <"$case_dir/status")
if [ "$status" != "$exp_status" ]; then
  echo "--- exit status: expected $exp_status, got $status"
  fail=1
fi
for stream in stdout stderr; do
  if [ -f "$case_dir/$stream" ]; then
    compare "$stream" "$case_dir/$stream" "$work/$stream"
  elif [ -s "$work/$stream" ]; then
    echo "--- $stream should be empty, got:"
    head -c 3000 "$work/$stream"
    fail=1
  fi
done
if [ -d "$case_dir/out" ]; then
  while IFS= read -r -d '' f; do
    rel=${f#"$case_dir/out/"}
    if [ ! -f "$work/run/$rel" ]; then
      echo "--- expected file $rel was not produced"
      fail=1
    else
      compare "file $rel" "$f" "$work/run/$rel"
    fi
  done < <(find "$case_dir/out" -type f -print0)
fi
if [ -f "$case_dir/absent" ]; then
  while IFS= read -r name; do
    [ -z "$name" ] && continue
    if [ -e "$work/run/$name" ]; then
      echo "--- $name should not exist"
      fail=1
    fi
  done <"$case_dir/absent"
fi
if [ $fail -ne 0 ]; then
  echo "case $case_dir FAILED"
  exit 1
fi
exit 0
