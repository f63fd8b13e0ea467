#!/usr/bin/env bash
# HELP and USAGE hand the plugin's texts out as they stand.
. "$(dirname "$0")/lib/host.sh" "$@"

usage=$'VATIX /B /H /N:n /NB /Q /T:size /W:width filename\r\n\n\t/B\tBiased (earlier lines are more likely)\n\t/H\tHide attributions\n\t/N:\tNumber of previous vatixes to remember (10)  \n\t/NB\tno Byte Order Mark\n\t/Q\treplace Quote marks and apostrophes\n\t/T:\twidth of Tab stops (4)\n\t/W:\tdesired columns for Word-wrap\n\nIf no filename is specified, this command will look for an\nenvironment variable named VATIX.\n'

vatix -c "USAGE VATIX" >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "USAGE VATIX: status"
printf '%s' "${usage//$'\r\n'/$host_line_end}" >"$work/expected"
expect_eq "$(hex "$work/out")" "$(hex "$work/expected")" "USAGE VATIX: the host's line ends, LF as it stands"

vatix -c "usage @vatix" >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "USAGE @VATIX: status"
expect_eq "$(wc -c <"$work/out")" 0 "USAGE @VATIX writes nothing"
expect_eq "$(wc -c <"$work/err")" 0 "USAGE @VATIX reports nothing"

# Without a message box the help goes to standard output; under Wine, with
# no display, the box cannot open and returns at once.
vatix -c "HELP vatix" -c "echo done" >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "HELP VATIX: status"
if ! $cross; then
  expect_contains "$(cat "$work/out")" $'Vatix Plugin Help\n\nDisplay a random line from a text file.\n\nVATIX /B' "HELP VATIX: title and text"
  expect_lacks "$(cat "$work/out")" $'\r' "HELP VATIX: LF line ends"
fi
expect_contains "$(cat "$work/out")" "done" "HELP returns to the host"

# The program's own usage names every option.
vatix --help >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "--help: status"
for option in "-U" "-8" "-c LINE" "-b FILE" "-i" "--history [FILE]" "--forget FILE" \
  "--forget-all" "--from-fortune FILE..." "--version" "-h, --help" "--  " "  -  "; do
  expect_contains "$(cat "$work/out")" "$option" "--help lists $option"
done

vatix -c "HELP nothing" >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "HELP of a name that is not the plugin's: status"
expect_eq "$(cat "$work/out")" "" "HELP of a name that is not the plugin's shows nothing"

finish
