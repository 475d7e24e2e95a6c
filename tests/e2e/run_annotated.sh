#!/usr/bin/env bash
# Compiles one annotated Fortran fixture with "srcfront -n" and checks its
# diagnostics against the annotations in the fixture itself:
#
#   ! args: -F -A            (first line only) extra options for srcfront
#   ! expect: error: text    a message expected at the next line that is not
#                            itself an annotation; at the end of the file it
#                            expects the message "At end of source"
#   ! expect(12): error: text
#                            the same, and the message must stand at column 12
#                            of that line (the 1-based column srcfront prints
#                            as "file (line:col)"); "(0)" expects a message
#                            printed without a column ("At end of source", or
#                            a message at column 0); without "(COL)" the column
#                            is not compared
#   ! status: 2              (anywhere) the expected exit status; without it
#                            the status follows from the expected messages:
#                            4 with a catastrophic error, 2 with an error,
#                            0 otherwise
#
# Every expected message must appear once at its line (and at its column
# when the annotation gives one), and no other message may appear. The fixture's folder is copied into a temporary folder and
# compiled there, so that nothing the run writes lands in the source tree.
# Usage: run_annotated.sh <fixture> <bin-dir>
set -u
fixture=$1
bin_dir=$2

dir=$(cd "$(dirname "$fixture")" && pwd)
name=$(basename "$fixture")
work=$(mktemp -d "${TMPDIR:-/tmp}/annotated.XXXXXX")
trap 'rm -rf "$work"' EXIT

args=$(sed -n '1s/^[[:space:]]*![[:space:]]*args:[[:space:]]*//p' "$fixture")
want_status=$(sed -n 's/^[[:space:]]*![[:space:]]*status:[[:space:]]*\([0-9][0-9]*\).*/\1/p' "$fixture" | head -n 1)
if [ -z "$want_status" ]; then
  if grep -Eq '^[[:space:]]*![[:space:]]*expect(\([0-9]+\))?:[[:space:]]*catastrophic error:' "$fixture"; then
    want_status=4
  elif grep -Eq '^[[:space:]]*![[:space:]]*expect(\([0-9]+\))?:[[:space:]]*error:' "$fixture"; then
    want_status=2
  else
    want_status=0
  fi
fi

# Expected messages, one "line|column|severity|text" each; the column is
# "*" where the annotation gives none.
awk '
  /^[[:space:]]*![[:space:]]*expect(\([0-9]+\))?:[[:space:]]*/ {
    s = $0
    sub(/^[[:space:]]*![[:space:]]*expect/, "", s)
    col = "*"
    if (s ~ /^\(/) {
      col = s; sub(/^\(/, "", col); sub(/\).*/, "", col)
      col = col + 0
    }
    sub(/^(\([0-9]+\))?:[[:space:]]*/, "", s)
    sev = s; sub(/:.*/, "", sev)
    text = s; sub(/^[^:]*:[[:space:]]*/, "", text)
    pending[++n] = col "|" sev "|" text
    next
  }
  {
    for (i = 1; i <= n; i++) print NR "|" pending[i]
    n = 0
  }
  END { for (i = 1; i <= n; i++) print "EOF|" pending[i] }
' "$fixture" | sort >"$work/expected"

mkdir "$work/src"
cp -R "$dir/." "$work/src/"
(
  cd "$work/src" || exit 99
  # shellcheck disable=SC2086
  exec "$bin_dir/srcfront" -n $args "$name"
) </dev/null >"$work/stdout" 2>"$work/stderr"
status=$?

# Actual messages, one "line|column|severity|text" each (column 0 when
# none is printed); a message of another file keeps its file name so that it
# never matches an expectation.
awk -v file="$name" '
  match($0, /^At end of source: /) {
    s = substr($0, RLENGTH + 1)
    sev = s; sub(/:.*/, "", sev)
    text = s; sub(/^[^:]*:[[:space:]]*/, "", text)
    print "EOF|0|" sev "|" text
    next
  }
  match($0, /^[^(]* \( *[0-9]+(: *[0-9]+)?\) /) {
    head = substr($0, 1, RLENGTH)
    s = substr($0, RLENGTH + 1)
    f = head; sub(/ \(.*/, "", f)
    line = head; sub(/^[^(]*\( */, "", line); sub(/[:)].*/, "", line)
    col = 0
    if (head ~ /:/) { col = head; sub(/^[^:]*: */, "", col); sub(/\).*/, "", col) }
    sev = s; sub(/:.*/, "", sev)
    text = s; sub(/^[^:]*:[[:space:]]*/, "", text)
    if (f != file) line = f ":" line
    print line "|" (col + 0) "|" sev "|" text
    next
  }
  { print "?|" $0 }
' "$work/stderr" | sort >"$work/actual"

# Each expectation takes one actual message of its line, severity and text,
# at its column when it gives one: those with a column choose first, then
# those without take such a message at any column. What is left on either
# side differs.
awk -F'|' '
  FNR == NR { want[++nw] = $0; next }
  { got[++ng] = $0 }
  END {
    for (pass = 1; pass <= 2; pass++) {
      for (i = 1; i <= nw; i++) {
        split(want[i], w, "|")
        if ((w[2] == "*") != (pass == 2)) continue
        wkey = want[i]; sub(/^[^|]*[|][^|]*[|]/, "", wkey)
        for (j = 1; j <= ng; j++) {
          if (used[j]) continue
          split(got[j], g, "|")
          gkey = got[j]; sub(/^[^|]*[|][^|]*[|]/, "", gkey)
          if (g[1] == w[1] && gkey == wkey && (pass == 2 || w[2] == g[2])) {
            used[j] = 1; matched[i] = 1; break
          }
        }
      }
    }
    for (i = 1; i <= nw; i++) if (!matched[i]) print "< " want[i]
    for (j = 1; j <= ng; j++) if (!used[j]) print "> " got[j]
  }
' "$work/expected" "$work/actual" >"$work/differ"

fail=0
if [ -s "$work/differ" ]; then
  echo "--- messages differ (< expected, > actual; line|column|severity|text):"
  cat "$work/differ"
  fail=1
fi
if [ "$status" != "$want_status" ]; then
  echo "--- exit status: expected $want_status, got $status"
  fail=1
fi
if [ -s "$work/stdout" ]; then
  echo "--- stdout should be empty, got:"
  cat "$work/stdout"
  fail=1
fi
if [ $fail -ne 0 ]; then
  echo "--- full stderr:"
  cat "$work/stderr"
  echo "fixture $fixture FAILED"
  exit 1
fi
exit 0
