#!/usr/bin/env bash
# Fails on a clang-format difference or a clang-tidy finding in the project's own code.
# Usage: tools/lint.sh [--format] [FILE...] (every source file of src/, tests/ and bench/ by
# default); --format checks the formatting only, as CI does.
# clang-tidy reads the compile commands of the debug build; it is configured first if needed.
set -euo pipefail
cd "$(dirname "$0")/.."

format_only=0
if [ "${1:-}" = "--format" ]; then
  format_only=1
  shift
fi

if [ "$#" -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
fi

status=0
unformatted=()
for f in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then unformatted+=("$f"); fi
done
if [ "${#unformatted[@]}" -gt 0 ]; then
  echo "not clang-format clean (run clang-format -i on them):"
  printf '  %s\n' "${unformatted[@]}"
  status=1
fi

[ "$format_only" -eq 1 ] && exit "$status"
[ -f build/debug/compile_commands.json ] || cmake --preset debug >/dev/null
sources=()
for f in "${files[@]}"; do
  case "$f" in *.cpp) sources+=("$f") ;; esac
done
if [ "${#sources[@]}" -gt 0 ]; then
  if ! run-clang-tidy -quiet -p build/debug -extra-arg=-Wno-unknown-warning-option -j 4 \
      "${sources[@]/#/$PWD/}" >/tmp/isle-tidy.$$ 2>&1; then
    grep -E 'warning:|error:' /tmp/isle-tidy.$$ | sort -u
    status=1
  fi
  rm -f /tmp/isle-tidy.$$
fi
exit "$status"
