#!/usr/bin/env bash
# Full names of any length and form: one too long to open is reported as
# any file that cannot be opened, on every road a name takes to the pick;
# under Wine, the forms that take a name as written keep one history.
. "$(dirname "$0")/lib/host.sh" "$@"

# run WHAT EXPECTED_STATUS ARG...: output in $work/out and $work/err.
run() {
  local what=$1 status=$2
  shift 2
  vatix "$@" >"$work/out" 2>"$work/err"
  expect_eq "$?" "$status" "$what: exit status"
}

# A name of over a thousand characters, which no file has.
long=$(host_path "$work/$(printf 'n%.0s' {1..1100}).txt")
run "a long name" 2 /NB "$long"
expect_contains "$(cat "$work/err")" "Error opening" "a long name: the open's message"
printf '%s\n' "$long" >"$work/list.txt"
run "a long name in a list file" 2 /NB "@$(host_path "$work/list.txt")"
expect_contains "$(cat "$work/err")" "Error opening" "a long name in a list file: the open's message"
run "a long name to @VATIX" 2 -c "echo %@VATIX[$long]"
expect_contains "$(cat "$work/err")" "Error opening" "a long name to @VATIX: the open's message"
run "--history of a long name" 1 --history "$long"
expect_contains "$(cat "$work/err")" "no history for" "--history of a long name: none"

if $cross; then
  # A short full name, and one of 260 characters or more, which opens only
  # with a prefix that takes it as written.
  deep="$work/$(printf 'd%.0s' {1..150})/$(printf 'e%.0s' {1..100})"
  mkdir -p "$deep"
  for file in "$work/s.txt" "$deep/long.txt"; do
    for k in 0 1 2 3 4 5 6 7; do printf 'line %s\n' "$k"; done >"$file"
    plain=$(host_path "$file")
    for form in "$plain" "\\\\?\\$plain" "\\\\.\\$plain"; do
      run "a pick through $form" 0 /NB "$form"
    done
  done
  vatix --history >"$work/out" 2>"$work/err"
  # The prefix's store may hold other runs' files: this run's by full name.
  for file in "$work/s.txt" "$deep/long.txt"; do
    entry=$(host_path "$file"):
    expect_eq "$(grep -ciF "$entry" "$work/out")" 1 "every form of ${file##*/}: one history"
    expect_eq "$(grep -iF "$entry" "$work/out" | tr -d '\r' | wc -w)" 4 \
      "every form of ${file##*/}: each pick in it"
  done
fi

finish
