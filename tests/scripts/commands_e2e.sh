#!/usr/bin/env bash
# VATIX, %@VATIX[...], %_LASTVATIX and %_LASTVLINE driven through the host
# program as a user runs them, on small sayings files.
. "$(dirname "$0")/lib/host.sh" "$@"

indent='                    '

# The sayings files.
printf '"A\tb" it'"'"'s so.\xc2\xa7Bob\r\n' >"$work/saying.txt"
printf 'The quick brown fox jumps over the lazy dog and keeps on running far away.\r\n' \
  >"$work/long.txt"
printf 'first\r\n\r\n   \r\nsecond\r\nthird\r\n' >"$work/lines.txt"
printf 'Only line here.\r\n' >"$work/my sayings.txt"
printf 'Letter \xc0 here\r\n' >"$work/cyrillic.txt"
printf '"%s"\r\n' "$(full_name "$work/my sayings.txt")" >"$work/list.txt"
for k in 0 1 2 3 4 5 6 7; do printf 'line %s\r\n' "$k"; done >"$work/eight.txt"

# A name as written in a command line; natively in the drive form, since a
# name beginning with "/" would be taken for a switch.
arg_path() {
  if $cross; then host_path "$1"; else printf 'Z:%s' "$1"; fi
}
saying=$(arg_path "$work/saying.txt")
long=$(arg_path "$work/long.txt")
lines=$(arg_path "$work/lines.txt")
spaced=$(arg_path "$work/my sayings.txt")
cyrillic=$(arg_path "$work/cyrillic.txt")
list=$(arg_path "$work/list.txt")
eight=$(arg_path "$work/eight.txt")
missing=$(arg_path "$work/missing.txt")

# run WHAT EXPECTED_STATUS ARG...: runs the program; its output lands in
# $work/out and $work/err.
run() {
  local what=$1 status=$2
  shift 2
  vatix "$@" >"$work/out" 2>"$work/err"
  expect_eq "$?" "$status" "$what: exit status"
}

# Switches and the formatting road.
run "default" 0 /NB "$saying"
expect_file "$work/out" "\"A  b\" it's so.$host_line_end$host_line_end$indent-- Bob$host_line_end" "tabs of 4, attribution set off"
expect_eq "$(cat "$work/err")" "" "default: no errors"
run "/NC" 0 /nb /nc "$saying"
expect_file "$work/out" "\"A  b\" it's so.§Bob$host_line_end" "/NC keeps the marks"
run "/H /T8" 0 /NB/H/T:8 "$saying"
expect_file "$work/out" "\"A      b\" it's so.$host_line_end" "/H hides, /T:8 sets the tab stops"
run "/Q" 0 /NB /Q "$saying"
expect_file "$work/out" "“A  b” it’s so.$host_line_end$host_line_end$indent— Bob$host_line_end" "/Q: typographic quotes and dash"
run "/W40" 0 /NB /W40 "$long"
expect_file "$work/out" "The quick brown fox jumps over the lazy${host_line_end}dog and keeps on running far away.$host_line_end" \
  "/W40 wraps"
run "redirected" 0 /NB "$long"
expect_file "$work/out" "The quick brown fox jumps over the lazy dog and keeps on running far away.$host_line_end" \
  "redirected output is not wrapped by default"

# Errors: a message on standard error, nothing on standard output.
check_error() {
  local what=$1 status=$2 message=$3
  shift 3
  run "$what" "$status" "$@"
  expect_contains "$(cat "$work/err")" "Vatix plugin: $message" "$what: message"
  expect_eq "$(wc -c <"$work/out")" 0 "$what: nothing on standard output"
}
check_error "an unknown switch" 1 'Unknown option: "/X"' /X "$saying"
check_error "a narrow width" 1 'Width must be 0 or 40 - 256' /W39 "$saying"
check_error "/N without a value" 1 'Syntax error: "/N"' /n "$saying"
check_error "an unsupported code page" 1 'Code page 932 not supported' /CP932 "$saying"
check_error "no file name" 1 'Missing filename' -c "VATIX /B"
check_error "a missing file" 2 'Error opening' "$missing"
check_error "@ alone" 2 'Error opening "' @
expect_contains "$(cat "$work/err")" '@":' "@ alone is the file name"

# Help and the version banner.
run "/?" 0 /?
expect_contains "$(cat "$work/out")" "Display a random line from a text file." "/? shows the help"
expect_lacks "$(cat "$work/out")" "1.2.4.2" "/? shows no banner"
run "/??" 0 "$missing" /??
banner="$host_line_end"$'\t\t\t\tVatix  1.2.4.2 (x64)'"$host_line_end"
tail -c ${#banner} "$work/out" >"$work/tail"
expect_file "$work/tail" "$banner" "/?? ends with the banner"
expect_eq "$(cat "$work/err")" "" "help does not read the file"

# A quoted name with blanks, a list file and the VATIX variable.
vatix -c "VATIX /NB \"$spaced\"" >"$work/out" 2>"$work/err"
expect_file "$work/out" "Only line here.$host_line_end" "a quoted name with blanks"
run "a list file" 0 /NB "@$list"
expect_file "$work/out" "Only line here.$host_line_end" "a list file names the file"
VATIX=$(host_path "$work/saying.txt") run "the VATIX variable" 0 /NB /H
expect_file "$work/out" "\"A  b\" it's so.$host_line_end" "the VATIX variable names the file"
VATIX="@$(host_path "$work/list.txt")" run "VATIX naming a list file" 0 /NB
expect_file "$work/out" "Only line here.$host_line_end" "the VATIX variable names a list file"

# Code pages of single-byte files.
run "/CP1251" 0 /NB /CP1251 "$cyrillic"
expect_file "$work/out" "Letter А here$host_line_end" "/CP1251 decodes Cyrillic"
run "/CP:1252" 0 /NB /CP:1252 "$cyrillic"
expect_file "$work/out" "Letter À here$host_line_end" "/CP:1252 decodes Western"

# An explicit line: blank lines not counted, nothing recorded.
vatix -c "VATIX /NB /#1 $lines" -c "ECHO [%_LASTVLINE]" >"$work/out"
expect_file "$work/out" "second$host_line_end[-1]$host_line_end" "/#1 shows the second non-blank line unrecorded"

# The byte-order mark: only for Unicode output (-U) or UTF-8 output (-8)
# that goes to a file, and never with /NB; /LF comes after it.
run "-U" 0 -U "$saying" /H
expect_eq "$(hex "$work/out" | cut -d' ' -f1-4)" "ff fe 22 00" "-U: the mark as UTF-16LE"
run "-U /NB" 0 -U /NB /H "$saying"
expect_eq "$(hex "$work/out" | cut -d' ' -f1-2)" "22 00" "-U /NB: no mark"
run "-8" 0 -8 /H "$saying"
expect_eq "$(hex "$work/out" | cut -d' ' -f1-4)" "ef bb bf 22" "-8: the mark as UTF-8"
run "-8 /NB" 0 -8 /NB /H "$saying"
expect_eq "$(hex "$work/out" | cut -d' ' -f1)" "22" "-8 /NB: no mark"
VATIX_HOST_VERSION=13.04.45 run "-8 on an older host" 0 -8 /H "$saying"
expect_eq "$(hex "$work/out" | cut -d' ' -f1)" "22" "-8 on a host before 13.4.46: no mark"
run "no option" 0 /H "$saying"
expect_eq "$(hex "$work/out" | cut -d' ' -f1)" "22" "plain output: no mark"
run "-U /LF" 0 -U /LF /H "$saying"
expect_eq "$(hex "$work/out" | cut -d' ' -f1-6)" "ff fe 0a 00 22 00" "/LF after the mark"
run "/LF" 0 /LF /H "$saying"
expect_eq "$(hex "$work/out" | cut -d' ' -f1-2)" "0a 22" "/LF alone"

# The console's width is the default width: a terminal of 50 columns.
printf -v command '%q ' "${program[@]}" /NB "$long"
script -q -c "stty cols 50; $command" /dev/null >"$work/out" 2>&1
# Wine's console adds cursor escapes; the terminal turns LF into CR LF.
expect_eq "$(sed 's/\x1b\[[?0-9;]*[A-Za-z]//g' "$work/out" | tr -d '\r')" \
  $'The quick brown fox jumps over the lazy dog and\nkeeps on running far away.' \
  "a terminal of 50 columns wraps at 50"

# The function and the variables.
vatix -c "ECHO %@VATIX[$saying,0]" >"$work/out"
expect_file "$work/out" "\"A	b\" it's so.§Bob$host_line_end" "%@VATIX returns the raw line"
vatix -c "ECHO %@VATIX[\"$spaced\",0,0,0,8]" >"$work/out"
expect_file "$work/out" "Only line here.$host_line_end" "%@VATIX with a quoted name and a tab size"
vatix -c "ECHO %@VATIX[$cyrillic,0,0,0,0,1251]" >"$work/out"
expect_file "$work/out" "Letter А here$host_line_end" "%@VATIX with code page 1251"
vatix -c "ECHO [%_LASTVATIX] %_LASTVLINE" -c "ECHO %@VATIX[$saying,0,512]" \
  -c "ECHO [%_LASTVATIX] %_LASTVLINE" -c "VATIX /NB /Q $saying" -c "ECHO [%_LASTVATIX] %_LASTVLINE" \
  >"$work/out"
expect_file "$work/out" "[] -1$host_line_end\"A	b\" it's so.${host_line_end}Bob$host_line_end[] 0$host_line_end\
“A  b” it’s so.$host_line_end$host_line_end$indent— Bob$host_line_end[\"A	b\" it's so.§Bob] 0$host_line_end" \
  "_LASTVATIX and _LASTVLINE before and after picks"

# Picks avoid the recent ones across runs: with 8 lines the last 4 are avoided.
picks=()
for round in 1 2 3 4 5 6 7 8 9 10; do
  picks+=("$(vatix /NB "$eight" | tr -d '\r')")
done
for ((i = 0; i < ${#picks[@]}; i++)); do
  for ((j = i - 4; j < i; j++)); do
    [ "$j" -ge 0 ] && [ "${picks[$i]}" = "${picks[$j]}" ] &&
      fail "pick $i repeats pick $j (${picks[*]})"
  done
done
expect_eq "${#picks[@]}" 10 "ten picks made"

finish
