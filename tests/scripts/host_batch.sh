#!/usr/bin/env bash
# Batch files: the plugin's error prefix names the file and line, even when
# the name holds "%", and the exit status is that of the last line run;
# hostile lines end in an error, never in a crash or without end.
. "$(dirname "$0")/lib/host.sh" "$@"

batch="$work/run 100%.btm"
printf '%s\r\n' "rem the error comes from line 3" "echo in %_batch at %_batchline" \
  "VATIX /X" "" >"$batch"
vatix -b "$(host_path "$batch")" >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "status of the last line that ran (VATIX /X)"
expect_file "$work/out" "in 1 at 2$host_line_end" "_batch and _batchline"
expect_contains "$(cat "$work/err")" "Vatix plugin: $(full_name "$batch") [3]  " \
  "prefix with the batch name and line"

printf '%s\n' "shout" "echo ok" >"$work/second.btm"
vatix -b "$(host_path "$work/second.btm")" >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "a failed line followed by one that works"
expect_file "$work/err" \
  "vatix: $(full_name "$work/second.btm") [1]  Unknown command \"shout\"$host_line_end" \
  "an unknown host line is the host's error"

vatix -c "echo [%_batch]" -c "VATIX /X" >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "-c: the status of the last line"
expect_file "$work/out" "[0]$host_line_end" "outside a batch file _batch is 0"
expect_contains "$(cat "$work/err")" "Vatix plugin: " "outside a batch file: the prefix"
expect_lacks "$(cat "$work/err")" "Vatix plugin:  " "outside a batch file: no location"

vatix -c "Exit" -c "VATIX /X" >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "EXIT ends the run"
expect_eq "$(cat "$work/err")" "" "nothing runs after EXIT"

vatix -b "$(host_path "$work/none.btm")" >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "a missing batch file: status"
expect_contains "$(cat "$work/err")" "cannot read the batch file" "a missing batch file: message"

vatix -c "frobnicate now" >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "unknown host line: status"
expect_file "$work/err" "vatix: Unknown command \"frobnicate\"$host_line_end" \
  "unknown host line: message"

# Lines longer than a line may be, and functions nested deeper than any call
# stack could take; timeout bounds a host that would not stop.
nested=$(printf '%%@X[%.0s' $(seq 50000))
printf 'echo before\r\necho %s\r\necho after\r\n' "$nested" >"$work/nested.btm"
timeout 60 "${program[@]}" -b "$(host_path "$work/nested.btm")" >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "a batch line too long: status"
expect_file "$work/out" "before$host_line_end" "the lines before a line too long run, none after it"
expect_contains "$(cat "$work/err")" "line 2 is longer than 32767 characters" \
  "a batch line too long: message"

# As deep as a batch line can nest them.
closes=$(printf ']%.0s' $(seq 6000))
printf 'echo <%s%s>\r\n' "${nested:0:24000}" "$closes" >"$work/deep.btm"
timeout 60 "${program[@]}" -b "$(host_path "$work/deep.btm")" >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "6,000 nested functions: status"
expect_file "$work/out" "<>$host_line_end" "6,000 nested functions expand"

if ! $cross; then
  # A command line of Windows holds no more than 32767 characters.
  closes=$(printf ']%.0s' $(seq 20000))
  timeout 60 "${program[@]}" -c "echo <${nested:0:80000}$closes>" >"$work/out" 2>"$work/err"
  expect_eq "$?" 0 "20,000 nested functions: status"
  expect_file "$work/out" "<>$host_line_end" "20,000 nested functions expand"
  timeout 60 "${program[@]}" -b /dev/zero >"$work/out" 2>"$work/err"
  expect_eq "$?" 1 "an endless batch line: status"
  expect_contains "$(cat "$work/err")" "line 1 is longer than 32767 characters" \
    "an endless batch line: message"
  timeout 60 "${program[@]}" -i </dev/zero >"$work/out" 2>"$work/err"
  expect_eq "$?" 1 "an endless interactive line: status"
  expect_contains "$(cat "$work/err")" "line 1 is longer than 32767 characters" \
    "an endless interactive line: message"
fi

finish
