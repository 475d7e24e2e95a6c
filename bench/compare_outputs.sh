# Shared by the scripts that compare two builds: sourced after $work is set.
# count_run OLD_DIR NEW_DIR DESCRIPTION: counts a run in $runs and, when the
# two folders differ, in $differ, saying which run and how it differs.
runs=0 differ=0
count_run() {
  runs=$((runs + 1))
  if ! diff -r "$1" "$2" >"$work/diff.txt" 2>&1; then
    differ=$((differ + 1))
    echo "differs: $3"
    head -n 10 "$work/diff.txt"
  fi
}
