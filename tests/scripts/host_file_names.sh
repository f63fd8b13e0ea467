#!/usr/bin/env bash
# The file the user named is the file read: letter case as typed, names that
# are not UTF-8, and a host in a folder whose name is not UTF-8.
. "$(dirname "$0")/lib/host.sh" "$@"

folder="$work/case"
mkdir "$folder"
printf 'lower case\r\n' >"$folder/sayings.txt"
printf 'upper case\r\n' >"$folder/SAYINGS.TXT"
cd "$folder" || exit 1

# run WHAT EXPECTED_STATUS ARG...
run() {
  local what=$1 status=$2
  shift 2
  vatix "$@" >"$work/out" 2>"$work/err"
  expect_eq "$?" "$status" "$what: exit status"
}

run "VATIX sayings.txt" 0 sayings.txt
expect_file "$work/out" "lower case$host_line_end" "VATIX reads the file spelled as typed"
run "VATIX SAYINGS.TXT" 0 SAYINGS.TXT
expect_file "$work/out" "upper case$host_line_end" "VATIX reads the capitals when typed so"
run "@VATIX[sayings.txt]" 0 -c "echo %@VATIX[sayings.txt]"
expect_file "$work/out" "lower case$host_line_end" "@VATIX reads the file spelled as typed"

if ! $cross; then
  # Windows file systems hold no such pair; on Linux a name whose spelling
  # matches no entry exactly is ambiguous.
  printf 'sayings.txt\n' >"$folder/list.txt"
  run "a list file's line" 0 @list.txt
  expect_file "$work/out" "lower case$host_line_end" "a list file's line reads the file spelled so"
  VATIX=sayings.txt run "the variable VATIX" 0
  expect_file "$work/out" "lower case$host_line_end" "VATIX names the file spelled so"
  run "a name no entry is spelled as" 2 Sayings.txt
  expect_contains "$(cat "$work/err")" "Error opening \"Sayings.txt\":" \
    "a name that matches two entries, neither as typed, is an error opening the file"
  expect_eq "$(cat "$work/out")" "" "an ambiguous name shows nothing"
  printf 'SAYINGS.txt\n' >"$folder/list.txt"
  run "a list naming neither variant" 2 @list.txt
  expect_contains "$(cat "$work/err")" "Error opening \"SAYINGS.txt\":" \
    "an ambiguous line of a list file is an error opening the file"

  printf 'latin\n' >"$folder/caf"$'\xe9'".txt"
  printf 'replacement\n' >"$folder/caf"$'\xef\xbf\xbd'".txt"
  run "a name that is not UTF-8" 0 "caf"$'\xe9'".txt"
  expect_file "$work/out" "latin$host_line_end" "a name that is not UTF-8 reads that very file"

  away="$work/program"$'\xe9'
  mkdir "$away"
  cp "$build/vatix" "$build/libVatix.so" "$build/libTakeCmd.so" "$away/"
  "$away/vatix" sayings.txt >"$work/out" 2>"$work/err"
  expect_eq "$?" 0 "a host in a folder whose name is not UTF-8: exit status"
  expect_file "$work/out" "lower case$host_line_end" "a host in a folder whose name is not UTF-8 loads the plugin"
fi

cd / || exit 1
finish
