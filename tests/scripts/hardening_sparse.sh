#!/usr/bin/env bash
# A line that starts beyond 4 GiB, in a sparse file: the pick reaches it by
# its number. Reading 4 GiB takes about a minute natively, so the sanitizer
# and Windows builds leave this to the native one.
. "$(dirname "$0")/lib/host.sh" "$@"

if $cross || grep -q '^VATIX_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "left to the native build: this build reads too slowly for 4 GiB"
  finish
  exit 0
fi

file="$work/sparse.txt"
printf 'first\n' >"$file"
truncate -s $((4 * 1024 * 1024 * 1024 + 4)) "$file" 2>/dev/null || {
  echo "this file system cannot hold a 4 GiB file"
  finish
  exit 0
}
printf '  beyond 4 GiB\n' >>"$file"
export XDG_STATE_HOME="$work/state"

vatix '/#1' /NB "$file" >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "the pick of line 1"
expect_file "$work/out" "  beyond 4 GiB$host_line_end" "the line past 4 GiB, its leading blanks kept"
expect_eq "$(cat "$work/err")" "" "no message"

finish
