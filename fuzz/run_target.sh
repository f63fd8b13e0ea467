#!/usr/bin/env bash
# Runs one fuzz target for a bounded time over a scratch copy of its seed
# corpus, so that the repository stays as it is:
#   run_target.sh TARGET CORPUS SECONDS [LIBFUZZER OPTION...]
# A crash leaves its input beside the target as crash-<target>-<hash>.
set -u
target=$1 corpus=$2 seconds=$3
shift 3
name=$(basename "$target")
scratch=$(mktemp -d)
# The files a target writes go to memory where a tmpfs is at hand: the
# store syncs every write to disk.
files=$(mktemp -d -p "$([ -d /dev/shm ] && echo /dev/shm || echo "$scratch")")
trap 'rm -rf "$scratch" "$files"' EXIT
mkdir "$scratch/corpus"
cp "$corpus"/* "$scratch/corpus/" 2>/dev/null
export VATIX_FUZZ_SCRATCH="$files"
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$(dirname "$target")/crash-$name-" "$@" "$scratch/corpus" >"$scratch/log" 2>&1
status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/log")
time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$scratch/log")
if [ "$status" -ne 0 ]; then
  tail -n 60 "$scratch/log"
  echo "$name: FAILED after ${runs:-?} executions"
  exit 1
fi
echo "$name: ${runs:-?} executions in ${time:-?} s, corpus $(ls "$corpus" | wc -l) -> $(ls "$scratch/corpus" | wc -l)"
