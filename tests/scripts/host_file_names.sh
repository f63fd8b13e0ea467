#!/usr/bin/env bash
# The file the user named is the file read: letter case as typed, names that
# are not UTF-8 or hold what Windows names give a meaning, and a host in a
# folder whose name is not UTF-8.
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

  # Linux names the Windows form would read as another file: read as the
  # real file they name, or refused; never another file's line or history.
  mkdir "$folder/a" "$folder/near"
  printf 'slash\n' >"$folder/a/b"
  printf 'backslash\n' >"$folder/a\\b"
  printf 'root\n' >"$folder/root"
  printf 'drive\n' >"$folder/z:root"
  printf 'plain\n' >"$folder/near/x"
  printf 'quoted\n' >"$folder/near/x\" \""
  printf 'trail\n' >"$folder/near/trail"
  printf 'blank\n' >"$folder/near/trail "
  printf 'other\n' >"$folder/lead"
  printf 'space\n' >"$folder/ lead"
  printf 'tab\n' >"$folder/"$'\t'"lead"
  for row in 'a\b|backslash' "$folder/a\\b|backslash" 'z:root|drive'; do
    run "the name ${row%|*}" 0 /NB "${row%|*}"
    expect_file "$work/out" "${row#*|}$host_line_end" "the name ${row%|*}: the file so named"
  done
  expect_eq "$(vatix --history | grep -c "^$folder/\(a/b\|root\):")" 0 \
    "no history under the files the Windows form names"
  for row in 'near/x" "|a double quote' 'near/trail |ends in a blank' ' lead|begins with a blank' \
    $'\tlead|begins with a blank'; do
    run "the name ${row%|*}" 2 /NB "${row%|*}"
    expect_contains "$(cat "$work/err")" "vatix: cannot pick from \"${row%|*}\": it" \
      "the name ${row%|*}: refused"
    expect_contains "$(cat "$work/err")" "${row#*|}" "the name ${row%|*}: why"
    expect_eq "$(cat "$work/out")" "" "the name ${row%|*}: no line"
  done
  expect_eq "$(vatix --history | grep -c "^$folder/\(near/\|lead:\)")" 0 "refused names: no history"

  away="$work/program"$'\xe9'
  mkdir "$away"
  cp "$build/vatix" "$build/libVatix.so" "$away/"
  "$away/vatix" sayings.txt >"$work/out" 2>"$work/err"
  expect_eq "$?" 0 "a host in a folder whose name is not UTF-8: exit status"
  expect_file "$work/out" "lower case$host_line_end" "a host in a folder whose name is not UTF-8 loads the plugin"
fi

cd / || exit 1
finish
