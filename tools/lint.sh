#!/usr/bin/env bash
# Fails on a clang-format difference or a clang-tidy finding in the project's own code; over the
# whole tree also on an include that runs up the layers (tools/check_layers.py) and on an island
# map, coast wall, cave or arena that no longer matches the scene (tools/draw_island_map.py
# --check, tools/make_coast_wall.py --check, tools/make_cave_and_arena.py --check).
# Usage: tools/lint.sh [--format] [FILE...] (every source file of src/, tests/ and bench/ by
# default); --format checks the formatting only.
# clang-tidy reads the compile commands of the debug build; it is configured first if needed. It
# runs ISLE_TIDY_JOBS files at once (4 by default; CI uses every core).
set -euo pipefail
cd "$(dirname "$0")/.."

format_only=0
if [ "${1:-}" = "--format" ]; then
  format_only=1
  shift
fi

whole_tree=0
if [ "$#" -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
  whole_tree=1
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
if [ "$whole_tree" -eq 1 ]; then
  python3 tools/check_layers.py || status=1
  python3 tools/draw_island_map.py --check || status=1
  python3 tools/make_coast_wall.py --check || status=1
  python3 tools/make_cave_and_arena.py --check || status=1
fi
[ -f build/debug/compile_commands.json ] || cmake --preset debug >/dev/null
sources=()
for f in "${files[@]}"; do
  case "$f" in *.cpp) sources+=("$f") ;; esac
done
if [ "${#sources[@]}" -gt 0 ]; then
  if ! run-clang-tidy -quiet -p build/debug -extra-arg=-Wno-unknown-warning-option \
      -j "${ISLE_TIDY_JOBS:-4}" "${sources[@]/#/$PWD/}" >/tmp/isle-tidy.$$ 2>&1; then
    sed 's/\x1b\[[0-9;]*m//g' /tmp/isle-tidy.$$ | grep -E 'warning:|error:' | sort -u
    status=1
  fi
  rm -f /tmp/isle-tidy.$$
fi
exit "$status"
