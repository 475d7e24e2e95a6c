#!/usr/bin/env bash
# Checks run_annotated.sh itself against a stand-in srcfront that prints a
# fixed set of diagnostics: an annotation with a column passes only at the
# column the message stands at, one without a column at any column.
# Usage: run.sh <run_annotated.sh>
set -u
runner=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/annotated_selftest.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The stand-in prints two errors on line 4 (columns 7 and 12) and one at the
# end of the source, and exits with status 2, whatever its options.
mkdir "$work/bin" "$work/fx"
cat >"$work/bin/srcfront" <<'STUB'
#!/usr/bin/env bash
f=${!#}
echo "$f (  4: 7) error:   first message" >&2
echo "$f (  4:12) error:   second message" >&2
echo "At end of source: error:   last message" >&2
exit 2
STUB
chmod +x "$work/bin/srcfront"

failures=0
# check NAME WANT FIRST SECOND: a fixture whose line 4 carries the
# annotations FIRST and SECOND (lines 2 and 3); WANT is pass or fail.
check() {
  local name=$1 want=$2 got=pass
  printf 'program p\n%s\n%s\n  x = 1\nend program p\n! expect: error: last message\n' \
    "$3" "$4" >"$work/fx/$name.f90"
  bash "$runner" "$work/fx/$name.f90" "$work/bin" >"$work/out" 2>&1 || got=fail
  if [ "$got" != "$want" ]; then
    echo "case $name: expected $want, got $got"
    cat "$work/out"
    failures=$((failures + 1))
  fi
}

check both_columns pass '! expect(7): error: first message' '! expect(12): error: second message'
check columns_in_any_order pass '! expect(12): error: second message' '! expect(7): error: first message'
check no_columns pass '! expect: error: first message' '! expect: error: second message'
check one_column pass '! expect: error: first message' '! expect(12): error: second message'
check one_left fail '! expect(6): error: first message' '! expect(12): error: second message'
check one_right fail '! expect(7): error: first message' '! expect(13): error: second message'
check swapped_columns fail '! expect(12): error: first message' '! expect(7): error: second message'
check column_zero fail '! expect(0): error: first message' '! expect(12): error: second message'
check wrong_severity fail '! expect(7): error: first message' '! expect(12): warning: second message'

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
exit 0
