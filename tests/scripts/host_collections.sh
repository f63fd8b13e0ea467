#!/usr/bin/env bash
# A folder is a collection: as an argument or in the variable VATIX, one of
# its sayings files is picked from, with that file's own history; a bare
# vatix picks from the user's collection. (Links and the XDG folders: Linux.)
. "$(dirname "$0")/lib/host.sh" "$@"

collection=$work/collection
mkdir -p "$collection/sub" "$work/empty" "$work/only-skipped"
printf 'Alpha one.\nAlpha two.\n' >"$collection/alpha"
printf 'Hidden.\n' >"$collection/.hidden"
printf 'Index.\n' >"$collection/alpha.dat"
printf 'Inside.\n' >"$collection/sub/inner"
ln -s alpha "$collection/alpha.u8"
ln -s nowhere "$collection/dangling"
mkfifo "$collection/pipe"

# Only alpha counts (the link to it once): every pick is one of its lines.
for k in 1 2 3 4 5 6; do
  vatix --no-bom "$collection" >"$work/out" 2>"$work/err"
  expect_eq "$?" 0 "a folder: exit status ($k)"
  case "$(cat "$work/out")" in
    "Alpha one."|"Alpha two.") ;;
    *) fail "a folder: a line of alpha, not $(cat "$work/out")" ;;
  esac
done
vatix --history "$collection/alpha" >"$work/history"
expect_contains "$(cat "$work/history")" "$collection/alpha" "the chosen file keeps its own history"

# Larger files more often: with a file of 9 times the bytes of another, about
# nine picks in ten come from it.
mkdir "$work/weighted"
printf 'small\n' >"$work/weighted/small"
for k in $(seq 1 9); do printf 'large\n'; done >"$work/weighted/large"
large=0
for k in $(seq 1 100); do
  [ "$(vatix --no-bom "$work/weighted")" = large ] && large=$((large + 1))
done
# 90 expected; below 75 or 100 happens by chance less than once in 10^5 runs.
[ "$large" -ge 75 ] && [ "$large" -lt 100 ] || fail "a file of 9/10 of the bytes won $large of 100 picks"

# Folders with no sayings file.
printf 'x\n' >"$work/only-skipped/.profile"
printf 'x' >"$work/only-skipped/fortunes.dat"
for folder in "$work/empty" "$work/only-skipped"; do
  vatix --no-bom "$folder" >"$work/out" 2>"$work/err"
  expect_eq "$?" 2 "no sayings file in $folder: exit status"
  expect_eq "$(cat "$work/err")" "vatix: no sayings file in the folder \"$folder\" (hidden files and .dat index files do not count)" \
    "no sayings file in $folder: message"
  expect_eq "$(cat "$work/out")" "" "no sayings file in $folder: nothing shown"
done

# Files that cannot be opened take no part in the choice; a folder of none
# that can, or one that cannot be searched, gives no file.
mkdir "$work/locked" "$work/all-locked" "$work/unsearchable"
printf 'Readable.\n' >"$work/locked/small"
seq 10000 >"$work/locked/large"
printf 'Locked.\n' >"$work/all-locked/only"
printf 'Hidden away.\n' >"$work/unsearchable/inside"
chmod 000 "$work/locked/large" "$work/all-locked/only"
chmod 600 "$work/unsearchable"
for k in 1 2 3 4 5 6; do
  vatix_held_to_permissions --no-bom "$work/locked" >"$work/out" 2>"$work/err"
  expect_eq "$?" 0 "a locked file beside a readable one: exit status ($k)"
  expect_file "$work/out" "Readable.$host_line_end" "a locked file beside a readable one: the readable one ($k)"
done
vatix_held_to_permissions --no-bom "$work/all-locked" >"$work/out" 2>"$work/err"
expect_eq "$?" 2 "only locked files: exit status"
expect_eq "$(cat "$work/err")" \
  "vatix: cannot read any sayings file of the folder \"$work/all-locked\": Permission denied" \
  "only locked files: message"
vatix_held_to_permissions --no-bom "$work/unsearchable" >"$work/out" 2>"$work/err"
expect_eq "$?" 2 "a folder that cannot be searched: exit status"
expect_eq "$(cat "$work/err")" "vatix: cannot read the folder \"$work/unsearchable\": Permission denied" \
  "a folder that cannot be searched: the system's reason"
chmod 700 "$work/unsearchable"

# The variable VATIX may name a folder too.
VATIX=$collection vatix --no-bom >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "VATIX names a folder: exit status"
expect_contains "$(cat "$work/out")" "Alpha" "VATIX names a folder: a line of its file"

# A list file still chooses among the files it lists, a folder among them
# being no file.
printf '%s\n' "$collection/alpha" >"$work/list"
vatix --no-bom "@$work/list" >"$work/out" 2>"$work/err"
expect_contains "$(cat "$work/out")" "Alpha" "a list file: a line of the listed file"

# A bare vatix: the user's collection, else the message saying where to put
# one.
vatix >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "no collection: exit status"
expect_eq "$(cat "$work/err")" "vatix: no file named, and no sayings file in \"$XDG_DATA_HOME/vatix/\": put one there to pick from it by default (or set the variable VATIX)" \
  "no collection: where to put a sayings file"
vatix -w 5 >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "no collection, a bad width: exit status"
expect_eq "$(cat "$work/err")" "vatix: -w needs 0 or a number from 40 to 256, not \"5\"" \
  "no collection, a bad width: the option's own mistake, as typed"
for word in '/Q/?' '/??' '/B/??'; do
  vatix "$word" >"$work/out" 2>"$work/err"
  expect_eq "$?" 0 "no collection, $word: the help"
  expect_eq "$(cat "$work/err")" "" "no collection, $word: no hint"
done
mkdir -p "$XDG_DATA_HOME/vatix"
printf 'Mine.\n' >"$XDG_DATA_HOME/vatix/mine"
vatix --no-bom >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "the user's collection: exit status"
expect_file "$work/out" "Mine.$host_line_end" "the user's collection"
vatix '/?' >"$work/out" 2>"$work/err"
expect_contains "$(cat "$work/out")" "Display a random line" "a collection, /?: still the help"
(unset XDG_DATA_HOME; HOME=$work/home; mkdir -p "$HOME/.local/share/vatix"
  printf 'At home.\n' >"$HOME/.local/share/vatix/home"
  HOME=$HOME vatix --no-bom >"$work/out" 2>"$work/err")
expect_file "$work/out" "At home.$host_line_end" "without XDG_DATA_HOME: ~/.local/share/vatix/"
printf 'Piped.\n' | vatix --no-bom >"$work/out" 2>"$work/err"
expect_file "$work/out" "Mine.$host_line_end" "a bare vatix leaves a pipe unread: the collection"

finish
