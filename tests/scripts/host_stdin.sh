#!/usr/bin/env bash
# Picks from standard input: "-" as the file, or a pipe and no file given.
# The input goes to a private file that is gone afterwards, and the pick
# records nothing.
. "$(dirname "$0")/lib/host.sh" "$@"

mkdir -p "$work/tmp"
export TMPDIR="$work/tmp"
printf 'From a file.\n' >"$work/file.txt"
file=$(host_path "$work/file.txt")

# No file of the input may stay behind (natively, where its folder is known).
expect_no_leftovers() {
  $cross || expect_eq "$(ls -A "$work/tmp")" "" "$1: nothing left in the temporary folder"
}

printf 'Only this.\r\n' | vatix - >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "-: status"
expect_file "$work/out" "Only this.$host_line_end" "-: the line from standard input"
expect_no_leftovers "-"

printf 'Quoted "here".\n' | vatix /NB /Q >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "a pipe and no file: status"
expect_file "$work/out" "Quoted “here”.$host_line_end" "a pipe and no file: switches apply"
expect_no_leftovers "a pipe and no file"

printf 'Not this.\n' | vatix /NB "$file" >"$work/out" 2>"$work/err"
expect_file "$work/out" "From a file.$host_line_end" "a pipe and a file: the file"
printf 'Not this.\n' | VATIX=$file vatix /NB >"$work/out" 2>"$work/err"
expect_file "$work/out" "From a file.$host_line_end" "a pipe and the VATIX variable: its file"
vatix /NB >"$work/out" 2>"$work/err"
expect_contains "$(cat "$work/err")" "Missing filename" "no pipe and no file: no input is read"

if ! $cross; then
  printf 'Lost.\n' | TMPDIR="$work/none" vatix - >"$work/out" 2>"$work/err"
  expect_eq "$?" 2 "no temporary folder: status"
  expect_contains "$(cat "$work/err")" "vatix: cannot save standard input: No such file or directory" \
    "no temporary folder: message"
fi

printf '' | vatix - >"$work/out" 2>"$work/err"
expect_eq "$?" 2 "empty input: the pick fails"
expect_no_leftovers "a failed pick"

# Nothing is recorded: the store lists no file of the input.
for round in 1 2 3; do printf 'a\nb\nc\nd\ne\nf\n' | vatix - >/dev/null; done
vatix --history >"$work/out" 2>"$work/err"
# The input's folder is vatix- and a random suffix (other tests' folders also start vatix-).
expect_eq "$(grep -ciE 'vatix-[[:alnum:]]{6,8}[\\/]' "$work/out")" 0 "the input's file is not remembered"

# While the input is still coming, its file is the user's alone.
if ! $cross; then
  { printf 'Slow.\n'; for _ in $(seq 100); do [ -e "$work/seen" ] && break; sleep 0.1; done; } |
    vatix - >"$work/out" &
  for _ in $(seq 100); do
    saved=$(find "$work/tmp" -name input 2>/dev/null)
    [ -n "$saved" ] && break
    sleep 0.1
  done
  expect_eq "$(stat -c %a "$(dirname "$saved")") $(stat -c %a "$saved")" "700 600" \
    "the saved input: a private folder and file"
  touch "$work/seen"
  wait
  expect_file "$work/out" "Slow.$host_line_end" "slow input: the line"
  expect_no_leftovers "slow input"
fi

finish
