# Shared by the benchmarks that time tarvo: sourced after $bin is set.
# Sets the environment, makes a scratch folder (removed at exit) and enters
# it, and defines seconds, which times a command.
export TARVOHOME="$bin" SOURCE_DATE_EPOCH=1700000000
unset TARVOCFG
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# seconds command...: the median wall time of three runs into $t, each run
# limited to 600 seconds; $note says "timed out" or "crashed" when a run did.
seconds() {
  local k s status times=()
  note=
  for k in 1 2 3; do
    s=$(date +%s.%N)
    # A shell of its own, so that a crash is counted here, not announced.
    bash -c 'timeout 600 "$@" >/dev/null 2>&1' run "$@" 2>/dev/null
    status=$?
    times+=("$(awk -v a="$s" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }')")
    if [ "$status" = 124 ]; then note="timed out"; elif [ "$status" -gt 128 ]; then note="crashed"; fi
  done
  t=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 2p)
}
