#!/usr/bin/env bash
# Runs one fuzz target for a while: tools/fuzz.sh TARGET [SECONDS [libFuzzer options]],
# TARGET being one of the folders of tests/fuzz/corpus/ (state, midi, parameters,
# catalogue), SECONDS 20 by default. Builds the target in the address/undefined-behaviour
# build first. New inputs go to build-asan/fuzz/TARGET/corpus, crashes to
# build-asan/fuzz/TARGET/artifacts; a crash (or any sanitizer finding) makes the script fail.
set -euo pipefail
source "$(dirname "$0")/sanitizer-builds.sh"

target="${1:?usage: tools/fuzz.sh TARGET [SECONDS [libFuzzer options]]}"
seconds="${2:-20}"
shift $(($# < 2 ? $# : 2))

seeds="$root/tests/fuzz/corpus/$target"
if [[ ! -d "$seeds" ]]; then
    echo "fuzz: no target '$target' (no $seeds)" >&2
    exit 2
fi

[[ -f "$asan_build/CMakeCache.txt" ]] || configure_asan
nice -n 5 cmake --build "$asan_build" --target "ombrix_fuzz_$target" >/dev/null

work="$asan_build/fuzz/$target"
mkdir -p "$work/corpus" "$work/artifacts"
options=(-max_total_time="$seconds" -print_final_stats=1 -timeout=25 -rss_limit_mb=4096
         -artifact_prefix="$work/artifacts/")
[[ -f "$root/tests/fuzz/$target.dict" ]] && options+=(-dict="$root/tests/fuzz/$target.dict")

status=0
# New finds go to the first folder, so the committed seeds stay as they are.
"$asan_build/tests/fuzz/ombrix_fuzz_$target" "${options[@]}" "$@" "$work/corpus" "$seeds" \
    >"$work/log" 2>&1 || status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
echo "fuzz $target: ${executions:-?} executions in ${seconds} s ($(ls "$work/corpus" | wc -l) new inputs kept; log $work/log)"
if ((status != 0)); then
    tail -n 60 "$work/log" >&2
    echo "fuzz $target: FAILED; the input is in $work/artifacts/" >&2
fi
exit "$status"
