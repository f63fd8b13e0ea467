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
expect_file "$work/out" $'Only line, here.\r\n' "VATIX with a path holding a space: the line"
expect_eq "$(cat "$work/err")" "" "VATIX with a path holding a space: no errors"

vatix /X >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "the exit status is the command's result"

vatix -x >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "an unknown option: status"
expect_contains "$(cat "$work/err")" "unknown option -x" "an unknown option: message"

finish
