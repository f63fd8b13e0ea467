#!/usr/bin/env bash
# Sparse files: the scan passes over their holes, with the result reading
# their zero bytes would give (zeros end lines), so that a line beyond 4 GiB
# is reached by its number at once and a file that is one huge hole has no
# text. Wine cannot tell where a file's holes are, and reading 4 GiB through
# it takes minutes: the Windows build leaves this to the native one.
. "$(dirname "$0")/lib/host.sh" "$@"

# Every run is bounded: reading the holes instead would take minutes at
# least, and forever for the largest.
bounded() { timeout 20 "${program[@]}" "$@"; }

# Whether the file system keeps the file's hole unstored, which is where the
# system can tell where it is.
holed() { [ "$(($(stat -c '%b * %B' "$1")))" -lt "$(($(stat -c %s "$1") / 2))" ]; }

file="$work/sparse.txt"
printf 'first\n' >"$file"
if truncate -s $((4 * 1024 * 1024 * 1024 + 4)) "$file" 2>/dev/null && holed "$file"; then
  printf '  beyond 4 GiB\n' >>"$file"
  bounded '/#1' /NB "$file" >"$work/out" 2>"$work/err"
  expect_eq "$?" 0 "the pick of line 1"
  expect_file "$work/out" "  beyond 4 GiB$host_line_end" "the line past 4 GiB, its leading blanks kept"
  expect_eq "$(cat "$work/err")" "" "no message"
else
  echo "this file system cannot hold a 4 GiB file with a hole"
fi

# The largest holes fit on a tmpfs (8 EiB files); elsewhere the work folder.
big=$(mktemp -d -p "$([ -d /dev/shm ] && echo /dev/shm || echo "$work")")
trap 'rm -rf "$work" "$big"' EXIT
if truncate -s 1E "$big/hole.txt" 2>/dev/null && holed "$big/hole.txt"; then
  bounded /NB "$big/hole.txt" >"$work/out" 2>"$work/err"
  expect_eq "$?" 2 "a file of 1 EiB of hole"
  expect_eq "$(cat "$work/err")" "Vatix plugin: \"$big/hole.txt\" contains no text!${host_line_end%$'\n'}" \
    "a hole holds no text"
  expect_file "$work/out" "" "nothing shown"

  # A line after the hole, and a line cut by the hole: the zeros end it.
  printf 'before' >"$big/around.txt"
  truncate -s 1E "$big/around.txt"
  printf ' after\n' >>"$big/around.txt"
  bounded '/#0' /NB "$big/around.txt" >"$work/out" 2>&1
  expect_file "$work/out" "before$host_line_end" "the line the hole ends"
  bounded '/#1' /NB "$big/around.txt" >"$work/out" 2>&1
  expect_file "$work/out" " after$host_line_end" "the line after 1 EiB of hole"

  # UTF-16 with its mark and a hole that starts on an odd byte: the units
  # after the hole keep their places.
  printf '\xff\xfeA\0' >"$big/utf16.txt"
  truncate -s $((1024 * 1024 + 1)) "$big/utf16.txt"
  printf '\0B\0\n\0' >>"$big/utf16.txt"
  bounded '/#1' /NB "$big/utf16.txt" >"$work/out" 2>&1
  expect_file "$work/out" "B$host_line_end" "the UTF-16 line after an odd hole"
else
  echo "no file system here holds a 1 EiB file"
fi

finish
