#!/usr/bin/env bash
# Picks of different files at the same time, each of which rewrites the
# recent-files list and deletes the histories its list does not name: none
# may delete a history another has just written.
. "$(dirname "$0")/lib/host.sh" "$@"

processes=4
trials=20

for trial in $(seq "$trials"); do
  names=()
  for p in $(seq "$processes"); do
    file="$work/t${trial}p$p.txt"
    for k in 0 1 2 3 4 5 6 7; do printf 'line %s\n' "$k"; done >"$file"
    names+=("$(host_path "$file")")
  done
  for name in "${names[@]}"; do vatix /NB "$name" >/dev/null 2>&1 & done
  wait
  # The list keeps sixteen files: those of the last four trials.
  if [ $((trial % 4)) -eq 0 ]; then
    vatix --history >"$work/out" 2>"$work/err"
    for t in $(seq $((trial - 3)) "$trial"); do
      kept=$(grep -ci "t${t}p[0-9]*\.txt:" "$work/out")
      expect_eq "$kept" "$processes" "trial $t: a history for each file picked at once"
    done
  fi
done

finish
