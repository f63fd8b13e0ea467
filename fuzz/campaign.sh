#!/usr/bin/env bash
# A longer fuzz campaign for one target, in two worker processes:
#   fuzz/campaign.sh TARGET SECONDS [--merge]
# Builds the fuzz preset, fuzzes a scratch copy of the target's seed corpus
# and keeps every crash in build/fuzz/crash-TARGET-*. With --merge, the
# inputs that reach new code are added to fuzz/corpus/TARGET, minimised.
set -eu
cd "$(dirname "$0")/.."
target=${1:?usage: fuzz/campaign.sh TARGET SECONDS [--merge]}
seconds=${2:?usage: fuzz/campaign.sh TARGET SECONDS [--merge]}
merge=${3:-}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2 --target "$target"
max_len=$(awk -v target="$target" '$1 == target { print $3 }' fuzz/targets.txt)
scratch=$(mktemp -d)
files=$(mktemp -d -p "$([ -d /dev/shm ] && echo /dev/shm || echo "$scratch")")
trap 'rm -rf "$scratch" "$files"' EXIT
mkdir "$scratch/corpus"
cp "fuzz/corpus/$target"/* "$scratch/corpus/"
export VATIX_FUZZ_SCRATCH="$files"
status=0
"build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
  -fork=2 -print_final_stats=1 -artifact_prefix="build/fuzz/crash-$target-" \
  "$scratch/corpus" || status=$?
if [ "$merge" = --merge ]; then
  "build/fuzz/$target" -merge=1 -max_len="$max_len" "fuzz/corpus/$target" "$scratch/corpus"
fi
exit "$status"
