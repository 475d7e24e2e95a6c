#!/usr/bin/env bash
# Finds a clang that builds libFuzzer targets: clang++ itself, else the
# highest versioned clang++-NN on PATH (Debian installs only those names when
# just a versioned clang package is present). Each candidate must link a
# fuzz target with -fsanitize=fuzzer, which needs the libFuzzer runtime
# (libclang-rt-NN-dev) of its own version.
#
# Prints "CC CXX" (e.g. "clang-15 clang++-15") and exits 0; otherwise says on
# the standard error stream what it tried and why none serves, and exits 1.
set -u

candidates=()
command -v clang++ >/dev/null 2>&1 && candidates+=(clang++)
mapfile -t versioned < <(
  IFS=:
  for dir in $PATH; do
    [ -d "$dir" ] || continue
    for f in "$dir"/clang++-[0-9]*; do
      [ -x "$f" ] || continue
      name=${f##*/}
      [[ $name =~ ^clang\+\+-[0-9]+$ ]] && echo "$name"
    done
  done | sort -u -t- -k2,2nr)
candidates+=("${versioned[@]}")

if [ ${#candidates[@]} -eq 0 ]; then
  echo "no clang++ (nor clang++-NN) on PATH" >&2
  exit 1
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/find_clang.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
  'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' >"$scratch/t.cpp"

reasons=()
for cxx in "${candidates[@]}"; do
  cc=${cxx/clang++/clang}
  if ! command -v "$cc" >/dev/null 2>&1; then
    reasons+=("$cxx: no $cc beside it")
    continue
  fi
  if "$cxx" -fsanitize=fuzzer "$scratch/t.cpp" -o "$scratch/t" >"$scratch/log" 2>&1; then
    echo "$cc $cxx"
    exit 0
  fi
  reasons+=("$cxx: cannot link with -fsanitize=fuzzer (libFuzzer missing?): $(grep -m1 -i error "$scratch/log")")
done
printf 'no clang with libFuzzer:\n' >&2
printf '  %s\n' "${reasons[@]}" >&2
exit 1
