#!/usr/bin/env bash
# Linux paths as the host hands them to VATIX: an absolute path is a path
# when its first folder exists, in the program's arguments and in VATIX
# lines of -c, -b and -i; switches written together stay switches. An
# argument text over the host's limit runs nothing.
. "$(dirname "$0")/lib/host.sh" "$@"

mkdir -p "$work/dir" "$work/my dir"
printf 'One saying.\n' >"$work/dir/s.txt"
printf 'Spaced saying.\n' >"$work/my dir/s.txt"
printf 'Kept saying.\n' >"$work/kept.txt"

# run WHAT EXPECTED_STATUS ARG...: output in $work/out and $work/err.
run() {
  local what=$1 status=$2
  shift 2
  vatix "$@" >"$work/out" 2>"$work/err"
  expect_eq "$?" "$status" "$what: exit status (standard error: $(head -c 500 "$work/err"))"
}

# Whether the store remembers a file.
remembered() {
  vatix --history "$(host_path "$1")" >/dev/null 2>&1
}

if ! $cross; then
  run "a missing file" 2 "$work/nosuch/x.txt"
  expect_contains "$(cat "$work/err")" "Error opening" "a missing file: the plugin's message"
  run "switches written together" 0 /NB/H "$work/dir/s.txt"
  expect_file "$work/out" "One saying.$host_line_end" "switches written together stay switches"
  run "a first folder that does not exist" 2 /nosuch/s.txt
  expect_contains "$(cat "$work/err")" 'Error opening' \
    "a first folder that does not exist: still a path"

  run "-c" 0 -c "VATIX /NB $work/dir/s.txt"
  expect_file "$work/out" "One saying.$host_line_end" "-c: the path reaches VATIX"
  run "-c with a quoted path" 0 -c "vatix /NB \"$work/my dir/s.txt\""
  expect_file "$work/out" "Spaced saying.$host_line_end" "-c: a quoted path with a blank"
  run "-c with a missing file" 2 -c "VATIX $work/dir/none.txt"
  expect_contains "$(cat "$work/err")" "Error opening" "-c: a missing file"
  printf 'VATIX /NB %s\n' "$work/dir/s.txt" >"$work/run.btm"
  run "-b" 0 -b "$work/run.btm"
  expect_file "$work/out" "One saying.$host_line_end" "-b: the path reaches VATIX"
  printf '%s\n' "$work/dir/s.txt" >"$work/list.txt"
  printf 'VATIX /NB @%s\n' "$work/list.txt" | NOLOADMSG=1 vatix -i >"$work/out" 2>"$work/err"
  expect_file "$work/out" "One saying.$host_line_end" "-i: a list file's path reaches VATIX"
fi

# An argument text over 8191 characters: an error, and the history stays.
kept=$(host_path "$work/kept.txt")
run "a first pick" 0 /NB "$kept"
remembered "$work/kept.txt" || fail "the first pick is remembered"
zeros=$(printf '%09000d' 0)
run "a function's arguments over the limit" 1 -c "ECHO %@VATIX[$kept,$zeros]"
expect_contains "$(cat "$work/err")" "vatix: the argument text is longer than 8191 characters" \
  "a function's arguments over the limit: message"
expect_eq "$(wc -c <"$work/out")" 0 "a function's arguments over the limit: nothing written"
remembered "$work/kept.txt" || fail "a function's arguments over the limit: the history stays"
run "arguments over the limit" 1 /N:"$zeros" "$kept"
expect_contains "$(cat "$work/err")" "vatix: the argument text is longer than 8191 characters" \
  "arguments over the limit: message"
remembered "$work/kept.txt" || fail "arguments over the limit: the history stays"

finish
