#!/usr/bin/env bash
# Redirected output: UTF-8 without a byte-order mark, or UTF-16LE with -U;
# line ends pass unchanged. Arguments reach VATIX joined and, on Linux, with
# absolute paths in drive form.
. "$(dirname "$0")/lib/host.sh" "$@"

if $cross; then end_hex="0d 0a"; end16_hex="0d 00 0a 00"; else end_hex="0a"; end16_hex="0a 00"; fi

vatix -c "echo Aé€" >"$work/out"
expect_eq "$(hex "$work/out")" "41 c3 a9 e2 82 ac $end_hex" "UTF-8 without a byte-order mark"

vatix -U -c "echo Aé€" >"$work/out"
expect_eq "$(hex "$work/out")" "41 00 e9 00 ac 20 $end16_hex" "-U: UTF-16LE"

vatix -U -c "usage vatix" >"$work/out"
expect_eq "$(hex "$work/out" | cut -d' ' -f97-106)" "65 00 0d 00 0a 00 0a 00 09 00" \
  "-U: the usage text's CR LF and LF as they stand"

vatix -c "echo [%@option[utf8output]]" -c "echo %@vatix[]" >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "a failing function: the status is its negated result"
expect_file "$work/out" "[no]$host_line_end" "a failing function writes nothing"
vatix -8 -c "echo [%@option[utf8output]]" >"$work/out"
expect_file "$work/out" "[yes]$host_line_end" "-8 turns utf8output on"

VATIX_HOST_VERSION=7.0.12 vatix -c "echo %_4ver/%_build" >"$work/out"
expect_file "$work/out" "7.0/12$host_line_end" "VATIX_HOST_VERSION"

# A sayings file whose name needs quoting and, on Linux, the drive form.
mkdir -p "$work/my sayings"
printf 'Only line, here.\r\n' >"$work/my sayings/one.txt"
vatix /NB "$(host_path "$work/my sayings/one.txt")" >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "VATIX with a path holding a space: status"
expect_file "$work/out" "Only line, here.$host_line_end" "VATIX with a path holding a space: the line"
expect_eq "$(cat "$work/err")" "" "VATIX with a path holding a space: no errors"

# Plugin output in the host's line ends on both streams, on a terminal too;
# -U keeps CR LF. The set-off attribution puts CR LF inside the line.
printf 'Said.\xa7Ann\r\n' >"$work/said.txt"
said=$(host_path "$work/said.txt")
said_lines="Said.$host_line_end$host_line_end                    -- Ann$host_line_end"
vatix /NB "$said" >"$work/out" 2>"$work/err"
expect_file "$work/out" "$said_lines" "standard output: the host's line ends"
vatix -c "VATIX /X" 2>"$work/err"
tail -c $((1 + ${#host_line_end})) "$work/err" >"$work/tail"
expect_file "$work/tail" "\"$host_line_end" "standard error: the host's line end"
vatix -U /NB "$said" >"$work/out"
expect_eq "$(hex "$work/out" | cut -d' ' -f11-14)" "0d 00 0a 00" "-U: CR LF kept"
if ! $cross; then
  printf -v command '%q ' "${program[@]}" /NB "$said"
  script -q -c "stty -opost; $command" /dev/null >"$work/out"
  expect_file "$work/out" "$said_lines" "a terminal: LF alone"
fi

# Output that cannot be written is an error, never a success.
vatix /NB "$said" >/dev/full 2>"$work/err"
expect_eq "$?" 1 "a full disk: status"
expect_contains "$(cat "$work/err")" "vatix: cannot write to standard output" "a full disk: message"
vatix /NB "$said" 2>"$work/err" >&-
expect_eq "$?" 1 "a closed standard output: status"
expect_contains "$(cat "$work/err")" "vatix: cannot write to standard output" \
  "a closed standard output: message"
if ! $cross; then
  # A file-size limit: the same failure, not the end of the program. (Its
  # message goes through a pipe, which the limit does not bind.)
  err=$( (ulimit -f 0 && exec "${program[@]}" /NB "$said" >"$work/limited") 2>&1)
  expect_eq "$?" 1 "standard output past a file-size limit: status"
  expect_contains "$err" "vatix: cannot write to standard output" \
    "standard output past a file-size limit: message"
fi

vatix /X >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "the exit status is the command's result"

vatix -x >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "an unknown option: status"
expect_contains "$(cat "$work/err")" "unknown option -x" "an unknown option: message"

finish
