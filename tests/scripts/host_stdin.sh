#!/usr/bin/env bash
# Picks from standard input: "-" as the file, and never without it.
# The input goes to a private file that nothing can leave behind, as far as
# a pick can use it, and the pick records nothing.
. "$(dirname "$0")/lib/host.sh" "$@"

mkdir -p "$work/tmp"
export TMPDIR="$work/tmp"
printf 'From a file.\n' >"$work/file.txt"
file=$(host_path "$work/file.txt")

# No file of the input may stay behind (natively, where its folder is known).
expect_no_leftovers() {
  $cross || expect_eq "$(ls -A "$work/tmp")" "" "$1: nothing left in the temporary folder"
}

printf 'Only this.\r\n' | vatix - >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "-: status"
expect_file "$work/out" "Only this.$host_line_end" "-: the line from standard input"
expect_no_leftovers "-"

printf 'Quoted "here".\n' | vatix /NB /Q - >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "- with switches: status"
expect_file "$work/out" "Quoted “here”.$host_line_end" "- with switches: switches apply"
expect_no_leftovers "- with switches"

# Without "-", standard input is never read, whatever it is: a bare vatix
# in a loop or a start-up file must leave the shell's input alone.
mkdir -p "$XDG_DATA_HOME/vatix"
printf 'From the collection.\n' >"$XDG_DATA_HOME/vatix/mine.txt"
printf 'Not this.\nNor this.\n' >"$work/input.txt"
# The Windows build has no default collection: VATIX names the file there.
if $cross; then export VATIX; VATIX=$(host_path "$XDG_DATA_HOME/vatix/mine.txt"); fi
for input in pipe file; do
  if [ $input = pipe ]; then
    { vatix /NB >"$work/out" 2>"$work/err"; echo "exit $?"; cat; } <<<"$(cat "$work/input.txt")" \
      >"$work/rest"
  else
    { vatix /NB >"$work/out" 2>"$work/err"; echo "exit $?"; cat; } <"$work/input.txt" >"$work/rest"
  fi
  expect_file "$work/out" "From the collection.$host_line_end" "a bare vatix, input a $input: the collection"
  expect_file "$work/rest" $'exit 0\nNot this.\nNor this.\n' "a bare vatix, input a $input: left unread"
done
printf 'Not this.\n' | vatix /NB /H >"$work/out" 2>"$work/err"
expect_file "$work/out" "From the collection.$host_line_end" "a pipe and switches only: the collection"
unset VATIX
rm -r "$XDG_DATA_HOME/vatix"

printf 'Not this.\n' | vatix /NB "$file" >"$work/out" 2>"$work/err"
expect_file "$work/out" "From a file.$host_line_end" "a pipe and a file: the file"
printf 'Not this.\n' | VATIX=$file vatix /NB >"$work/out" 2>"$work/err"
expect_file "$work/out" "From a file.$host_line_end" "a pipe and the VATIX variable: its file"
vatix /NB >"$work/out" 2>"$work/err"
expect_contains "$(cat "$work/err")" "no file named" "no pipe and no file: no input is read"
printf 'Once.\n' | vatix - - >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "- twice: status"
expect_file "$work/err" "vatix: \"-\" (standard input) can be given only once$host_line_end" \
  "- twice: message"

if ! $cross; then
  printf 'Lost.\n' | TMPDIR="$work/none" vatix - >"$work/out" 2>"$work/err"
  expect_eq "$?" 2 "no temporary folder: status"
  expect_contains "$(cat "$work/err")" "vatix: cannot save standard input: No such file or directory" \
    "no temporary folder: message"
fi

if ! $cross; then
  # A file-size limit makes the copy fail as any write does (the message goes
  # to a pipe, which the limit does not touch).
  got=$(printf 'x\n%.0s' {1..1000} | { ulimit -f 0; vatix - 2>&1 >/dev/null; echo "exit $?"; })
  expect_eq "$got" "vatix: cannot save standard input: File too large"$'\n'"exit 2" \
    "a file-size limit: the system's reason and the status"
  expect_no_leftovers "a file-size limit"
fi

# Messages name standard input, not the file it was copied to.
printf '' | vatix - >"$work/out" 2>"$work/err"
expect_eq "$?" 2 "empty input: the pick fails"
expect_contains "$(cat "$work/err")" '"standard input" is empty!' "empty input: message"
expect_no_leftovers "a failed pick"
printf '\n  \n' | vatix - >"$work/out" 2>"$work/err"
expect_eq "$?" 2 "blank input: the pick fails"
expect_contains "$(cat "$work/err")" '"standard input" contains no text!' "blank input: message"

# Endless input: the copy stops once it holds every line a pick can use.
timeout 120 bash -c 'yes | "$@" /NB -' vatix "${program[@]}" >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "endless input: the pick ends"
expect_file "$work/out" "y$host_line_end" "endless input: a line of it"
expect_no_leftovers "endless input"
seq 200000 | vatix /NB /#:131071 - >"$work/out" 2>"$work/err"
expect_file "$work/out" "131072$host_line_end" "the last line a pick can use is copied"

if ! $cross; then
  # A temporary folder whose name VATIX would read as another name.
  mkdir "$work/back\\slash"
  printf 'Through.\n' | TMPDIR="$work/back\\slash" vatix /NB - >"$work/out" 2>"$work/err"
  expect_file "$work/out" "Through.$host_line_end" "a backslash in TMPDIR: the line"
fi

# Nothing is recorded: the store lists no file of the input.
for round in 1 2 3; do printf 'a\nb\nc\nd\ne\nf\n' | vatix - >/dev/null; done
vatix --history >"$work/out" 2>"$work/err"
# The copy opens as /dev/stdin (natively), or in a folder vatix- and a random
# suffix (other tests' folders also start vatix-).
expect_eq "$(grep -ciE 'vatix-[[:alnum:]]{6,8}[\\/]|stdin' "$work/out")" 0 "the input's file is not remembered"

# While the input is still coming, nothing of it has a name that another
# user could open or that a signal could leave behind; each of these
# signals ends the program with its usual status.
if ! $cross; then
  mkfifo "$work/fifo"
  set -m  # so that the program started in the background takes SIGINT
  for signal in INT TERM HUP; do
    "${program[@]}" - <"$work/fifo" >"$work/out" 2>"$work/err" &
    pid=$!
    exec 3>"$work/fifo"
    printf 'Slow.\n' >&3
    sleep 0.5
    expect_eq "$(ls -A "$work/tmp")" "" "SIG$signal: nothing of the input has a name while it comes"
    kill -s "$signal" "$pid"
    wait "$pid"
    expect_eq "$?" "$((128 + $(kill -l "$signal")))" "SIG$signal: the signal's status"
    exec 3>&-
    expect_no_leftovers "SIG$signal"
  done
  set +m
fi

finish
