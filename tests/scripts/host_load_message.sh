#!/usr/bin/env bash
# The plugin's load message shows only where the host is interactive and
# writes to no pipe, and never with noloadmsg set.
. "$(dirname "$0")/lib/host.sh" "$@"

loaded="Vatix v1.2.4 loaded.$host_line_end"

printf 'echo %%[_transient]%%[_pipe]\nexit\n' | vatix -i >"$work/out" 2>"$work/err"
expect_file "$work/out" "${loaded}00$host_line_end" "-i into a file: shown, then the variables"
expect_eq "$(cat "$work/err")" "" "-i into a file: no errors"

printf 'echo [%%[_transient]%%[_pipe]]\n' | vatix -i | cat >"$work/out"
expect_file "$work/out" "[01]$host_line_end" "-i into a pipe: not shown, _pipe is 1"

vatix -c "echo [%[_transient]]" >"$work/out"
expect_file "$work/out" "[1]$host_line_end" "-c is not interactive: not shown"

printf 'exit\n' | NoLoadMsg=1 vatix -i >"$work/out"
expect_file "$work/out" "" "noloadmsg in any letter case suppresses it"

if ! $cross; then
  # On a terminal, as a user at the keyboard sees it.
  out=$(printf 'exit\n' | script -qec "$build/vatix -i" /dev/null)
  expect_contains "$out" "Vatix v1.2.4 loaded." "-i on a terminal: shown"
  expect_contains "$out" "vatix> " "-i on a terminal: prompt"
fi

finish
