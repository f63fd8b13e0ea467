#!/usr/bin/env bash
# The command's GNU options give what its slash switches give: the same
# output, the same messages and exit codes; the program's own errors;
# "--help" and its failure to write; names the shell mangles less.
. "$(dirname "$0")/lib/host.sh" "$@"

printf '"A\tb" it'"'"'s so.\xc2\xa7Bob\r\n' >"$work/saying.txt"
for k in 0 1 2 3 4 5 6 7; do printf 'line %s is a longer line, long enough to wrap at forty columns\r\n' "$k"; done \
  >"$work/eight.txt"
saying=$(host_path "$work/saying.txt")
eight=$(host_path "$work/eight.txt")

# same WHAT "GNU ARGS" "SLASH ARGS": both runs give the same output, messages
# and exit status.
same() {
  local what=$1
  read -ra gnu <<<"$2"
  read -ra slash <<<"$3"
  vatix "${gnu[@]}" >"$work/gnu.out" 2>"$work/gnu.err"
  local gnu_status=$?
  vatix "${slash[@]}" >"$work/slash.out" 2>"$work/slash.err"
  expect_eq "$gnu_status" "$?" "$what: exit status"
  expect_eq "$(hex "$work/gnu.out")" "$(hex "$work/slash.out")" "$what: output"
  expect_eq "$(cat "$work/gnu.err")" "$(cat "$work/slash.err")" "$what: messages"
}

same "flags, long" "--no-bom --quotes --hide-attribution $saying" "/NB /Q /H $saying"
same "flags, bundled" "--no-bom -qH $saying" "/NB /Q/H $saying"
same "after the file" "$saying --no-bom --blank-line --no-conversion" "$saying /NB /LF /NC"
same "biased, tab size" "-B --no-bom -t 8 -l0 $saying" "/B /NB /T:8 /#:0 $saying"
same "width and line" "--no-bom --width=40 --line 3 $eight" "/NB /W:40 /#:3 $eight"
same "short values" "--no-bom -w40 -l 5 $eight" "/NB /W40 /#5 $eight"
same "avoid, code page" "--no-bom --avoid=0 --code-page 1251 -l2 $eight" "/NB /N0 /CP1251 /#2 $eight"
same "mixed with slash switches" "/NB -q $saying /H" "/NB /Q $saying /H"
# A value the plugin would refuse is named as typed, with what it needs, on
# one line and with the status of the switch's own error.
for row in "--width=30|--width needs 0 or a number from 40 to 256, not \"30\"" \
  "--width=abc|--width needs 0 or a number from 40 to 256, not \"abc\"" \
  "-w257|-w needs 0 or a number from 40 to 256, not \"257\"" \
  "--avoid=257|--avoid needs a number from 0 to 256, not \"257\"" \
  "--avoid=|--avoid needs a number from 0 to 256, not \"\"" \
  "--tab-size=21|--tab-size needs a number from 0 to 20, not \"21\"" \
  "--code-page=x|--code-page needs one of the code pages 437, 720, 737, 775, 850, 852, 855, 857, 858, 862, 866, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, not \"x\"" \
  "--line=-1|--line needs a line number, not \"-1\""; do
  vatix "${row%%|*}" "$saying" >"$work/out" 2>"$work/err"
  expect_eq "$?" 1 "${row%%|*}: exit status"
  expect_file "$work/err" "vatix: ${row#*|}$host_line_end" "${row%%|*}: message"
  expect_eq "$(cat "$work/out")" "" "${row%%|*}: nothing shown"
done
# A file taken for a value, as a fortune user might type it.
vatix -w "$saying" >"$work/out" 2>"$work/err"
expect_file "$work/err" "vatix: -w needs 0 or a number from 40 to 256, not \"$saying\"$host_line_end" \
  "-w FILE: message"
vatix -l -1 "$saying" >"$work/out" 2>"$work/err"
expect_file "$work/err" "vatix: -l needs a line number, not \"-1\"$host_line_end" "-l -1: message"
# The slash switches keep the plugin's messages.
vatix /W:30 "$saying" >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "/W:30: exit status"
expect_contains "$(cat "$work/err")" "Vatix plugin: Width must be 0 or 40 - 256" "/W:30: the plugin's message"

# The program's own errors.
for row in "--nope|unknown option --nope" "-x|unknown option -x" "-qz|unknown option -z" \
  "--width|option --width needs a value" "--quotes=1|option --quotes takes no value" \
  "--no|option --no is ambiguous: --no-bom --no-conversion"; do
  vatix "$saying" ${row%%|*} >"$work/out" 2>"$work/err"
  expect_eq "$?" 1 "${row%%|*}: exit status"
  expect_file "$work/err" "vatix: ${row##*|}${host_line_end}Try \"vatix --help\".$host_line_end" "${row%%|*}: message"
done

# "--" before a file named like an option.
printf 'Dashing.\n' >"$work/-q"
(cd "$work" && vatix --no-bom -- -q >"$work/out" 2>"$work/err")
expect_eq "$?" 0 "-- -q: exit status"
expect_file "$work/out" "Dashing.$host_line_end" "-- -q: the file named -q"
# "-" is standard input, but after "--" (or as ./-) the file named so.
printf 'Dash.\n' >"$work/-"
for words in "-- -" "./-"; do
  (cd "$work" && printf 'Piped.\n' | vatix --no-bom $words >"$work/out" 2>"$work/err")
  expect_eq "$?" 0 "$words: exit status"
  expect_file "$work/out" "Dash.$host_line_end" "$words: the file named -"
done
(cd "$work" && printf 'Piped.\n' | vatix --no-bom - >"$work/out" 2>"$work/err")
expect_file "$work/out" "Piped.$host_line_end" "-: standard input, with a file named -"

# --help names every option with the plugin's switch, and a failure to write
# it is a failure.
vatix --help >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "--help: status"
for option in "-B, --biased" "-H, --hide-attribution" "--blank-line" "--no-bom" "--no-conversion" \
  "-q, --quotes" "-n, --avoid=N" "-t, --tab-size=SIZE" "-w, --width=WIDTH" "--code-page=CODEPAGE" \
  "-l, --line=LINE" "/LF" "/CP" "/#" "/?"; do
  expect_contains "$(cat "$work/out")" "$option" "--help lists $option"
done
if [ -w /dev/full ]; then
  vatix --help >/dev/full 2>"$work/err"
  expect_eq "$?" 1 "--help to a full disk: exit status"
  expect_file "$work/err" "vatix: cannot write to standard output$host_line_end" "--help to a full disk: message"
fi

# The completions offer every option that --help lists.
for option in $(vatix --help | grep -o -- ' -[-a-zA-Z0-9][a-z-]*' | sort -u); do
  [ "$option" = "--" ] && continue  # zsh offers it of itself
  for completion in vatix.bash _vatix; do
    grep -qE -- "(^|[^-a-z])$option([^-a-z]|\$)" "$source_dir/docs/completion/$completion" ||
      fail "docs/completion/$completion offers $option"
  done
done

if ! $cross; then
  # A path whose first folder does not exist is still a path, not switches.
  vatix /nosuchdir/file.txt >"$work/out" 2>"$work/err"
  expect_eq "$?" 2 "/nosuchdir/file.txt: exit status"
  expect_contains "$(cat "$work/err")" "Error opening" "/nosuchdir/file.txt: no such file"
  vatix /Q/X "$saying" >"$work/out" 2>"$work/err"
  expect_contains "$(cat "$work/err")" 'Unknown option: "/X"' "/Q/X stays switches"
fi

finish
