#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, ASan and UBSan) and runs each for a while
# on a corpus seeded from assets/ and tests/. Usage: tools/fuzz.sh [SECONDS-PER-TARGET] [TARGET...]
# (600 s by default, every target). A crash ends with exit 1; its input is kept under
# build/fuzz/crashes/TARGET/ and becomes a test with that input.
# ISLE_FUZZ_BIN=DIR runs the programs in DIR without building; ISLE_FUZZ_OUT=DIR keeps corpora,
# crashes and logs there (several runs at once then keep apart).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
out="${ISLE_FUZZ_OUT:-build/fuzz}"
bin="${ISLE_FUZZ_BIN:-build/fuzz/fuzz}"
if [[ -z ${ISLE_FUZZ_BIN:-} ]]; then
    tools/setup.sh >/dev/null
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz --parallel "${ISLE_FUZZ_JOBS:-4}"
fi
all=(scene template dialogue animator material wav script store pool)
targets=("${@:-${all[@]}}")

seed() {  # seed TARGET FILE...: copies existing files into the target's seed folder
    local dir=$out/seeds/$1
    shift
    mkdir -p "$dir"
    for f in "$@"; do [[ -f $f ]] && cp "$f" "$dir/$(echo "$f" | tr / _)"; done
    return 0
}
rm -rf "$out/seeds"
shopt -s nullglob globstar
seed scene assets/scenes/*.json tests/**/scenes/*.json
seed template assets/templates/*.json tests/**/templates/*.json
seed dialogue assets/dialogues/*.json assets/characters/*.json assets/dialogue/**/*.json \
    tests/**/dialogues/*.json
seed animator fuzz/seeds/animator/*.json tests/**/animation/**/*.json
seed material tests/**/materials/*.json
seed script tests/playthrough/*.txt tests/**/scripts/*.txt fuzz/seeds/script/*
seed wav assets/**/*.wav tests/**/*.wav fuzz/seeds/wav/*
seed store fuzz/seeds/store/*
seed pool fuzz/seeds/pool/*

status=0
for t in "${targets[@]}"; do
    [[ -x $bin/fuzz_$t ]] || { echo "fuzz: no target $t" >&2; status=1; continue; }
    corpus=$out/corpus/$t
    crashes=$out/crashes/$t
    mkdir -p "$corpus" "$crashes" "$out/seeds/$t"
    echo "fuzz: $t for ${seconds}s"
    # Each target's own seeds are made by the target itself where they cannot be files here.
    if ! ISLE_FUZZ_SEED_DIR="$out/seeds/$t" "$bin/fuzz_$t" "$corpus" "$out/seeds/$t" \
        -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=2560 \
        -artifact_prefix="$crashes/" -print_final_stats=1 >"$out/$t.log" 2>&1; then
        echo "fuzz: $t found a fault; the input is in $crashes, the report in $out/$t.log" >&2
        tail -n 40 "$out/$t.log" >&2
        status=1
    else
        grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$out/$t.log" | tr '\n' ' '
        echo
    fi
done
exit $status
