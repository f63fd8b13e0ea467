#!/usr/bin/env bash
# --match finds every saying a pattern matches in files and folders, each
# file named on standard error before its first; --source names where a
# pick came from in a form that --line shows again; "@LIST" that cannot be
# read is answered in the user's words.
. "$(dirname "$0")/lib/host.sh" "$@"

mkdir -p "$work/folder/sub"
printf 'The moon is made of green cheese.\nA cat sat on the mat.\n\n  \nBread and CHEESE\n' \
  >"$work/a.txt"
printf 'nothing to see\nMoon landing, 1969\n' >"$work/folder/b.txt"
printf 'colour or color?\n' >"$work/folder/c.txt"
printf 'moon\n' >"$work/folder/.hidden"
# UTF-16 and a single-byte file: matched as decoded text.
printf '\xff\xfeS\x00e\x00\xf1\x00o\x00r\x00\n\x00' >"$work/wide.txt"
printf 'Caf\xe9 au lait\n' >"$work/latin.txt"
printf 'smile \xf0\x9f\x98\x80 here\nafter it\n' >"$work/emoji.txt"
cd "$work" || exit 1

# ARGS|STATUS|OUTPUT|MESSAGES, with "/" for a line end in OUTPUT and MESSAGES.
while IFS='|' read -r args status output messages; do
  read -ra words <<<"$args"
  vatix "${words[@]}" >"$work/out" 2>"$work/err"
  expect_eq "$?" "$status" "$args: exit status"
  expect_eq "$(tr '\n' '/' <"$work/out")" "$output" "$args: output"
  expect_eq "$(tr '\n' '/' <"$work/err")" "$messages" "$args: messages"
done <<'ROWS'
-m cheese a.txt|0|The moon is made of green cheese./%/|(a.txt)/%/
--match=cheese --ignore-case a.txt|0|The moon is made of green cheese./%/Bread and CHEESE/%/|(a.txt)/%/
-m ^(Bread)?[AB].*[.E]$ a.txt|0|A cat sat on the mat./%/Bread and CHEESE/%/|(a.txt)/%/
-m colou?r a.txt folder|0|colour or color?/%/|(folder/c.txt)/%/
--ignore-case -m moon a.txt folder|0|The moon is made of green cheese./%/Moon landing, 1969/%/|(a.txt)/%/(folder/b.txt)/%/
-m ^.{3}o.$ wide.txt|0|Señor/%/|(wide.txt)/%/
-m é latin.txt --code-page=1252|0|Café au lait/%/|(latin.txt)/%/
-m ^after emoji.txt|0|after it/%/|(emoji.txt)/%/
-m ^[[:upper:]]{3} a.txt|1||
-m zebra a.txt folder|1||
-m cheese missing.txt a.txt|2|The moon is made of green cheese./%/|Vatix plugin: Error opening "missing.txt":/No such file or directory/(a.txt)/%/
-m ( a.txt|2||vatix: -m: "(" is no extended regular expression: Unmatched ( or \(/
-m (a*)\1b a.txt|2||vatix: -m takes no back-reference (\1 to \9): matching one can take time that grows exponentially with the line/
-m ((a{1,100}){1,100}){1,100} a.txt|2||vatix: -m takes no pattern whose repeat counts multiply to more than 100/
-m (q{1,10}){1,10} a.txt|1||
-m [{]1000000} a.txt|1||
-m cheese @list|2||vatix: --match searches files and folders, not "@list"/
-i -m x a.txt|1||vatix: -i reads host lines; to ignore letter case with -m, use --ignore-case/
--ignore-case a.txt|1||vatix: --ignore-case works only with -m or --match/
-m x --line=1 a.txt|1||vatix: -m cannot be combined with --line/
-m x --source a.txt|1||vatix: -m cannot be combined with --source/
@nolist|2||vatix: cannot read the list "nolist": No such file or directory/
@folder|2||vatix: cannot read the list "folder": it is a folder/
ROWS

# A pattern longer than the limit, refused by its length before compiling.
vatix -m "$(printf 'a%.0s' $(seq 1001))" a.txt >/dev/null 2>"$work/err"
expect_eq "$?" 2 "long pattern: exit status"
expect_file "$work/err" "vatix: -m takes a pattern of at most 1000 characters, not 1001$host_line_end" \
  "long pattern: message"

# The switches format what --match shows, as they format a pick.
vatix -m Moon -w 40 --no-bom folder >"$work/out" 2>/dev/null
expect_eq "$(cat "$work/out")" "$(vatix -l 1 -w 40 --no-bom folder/b.txt; echo %)" "match formats"
# Each matching line as --line shows it, whatever the switches do to it:
# tabs, quotes, attributions, marks, width, a line feed before it.
{
  printf 'one\ttab, "quoted" -- and it'"'"'s an apostrophe\n'
  printf 'broken\xc2\xb6line with a long enough run of words to be wrapped at forty\xc2\xa7Some One\n'
  printf '\t\tleading tabs\xc2\xa7Attributed\xc2\xb6Across lines\n'
  printf 'plain\n'
} >"$work/shapes.txt"
for switches in "" "-w 40 -q" "--tab-size=8 --hide-attribution" "--no-conversion -q" "--blank-line /W:60"; do
  read -ra words <<<"$switches"
  expected=$(for n in 0 1 2 3; do vatix --no-bom "${words[@]}" --line $n shapes.txt; echo %; done)
  expect_eq "$(vatix -m . --no-bom "${words[@]}" shapes.txt 2>/dev/null)" "$expected" \
    "match shows as --line does: $switches"
done
# A byte-order mark, where one is asked for, starts the output once.
expect_eq "$(vatix -8 -m . shapes.txt 2>/dev/null | od -An -tx1 | tr -d ' \n' | grep -o efbbbf | wc -l)" 1 \
  "match: one byte-order mark"

# A collection is matched as a pick reads it: its converted sayings, as
# UTF-8, without the sayings too long for a pick.
{
  printf 'Smile \xf0\x9f\x98\x80 wide.\n%%\n'
  printf 'Overlong %.0s' $(seq 1200)
  printf '\n%%\nCaf\xc3\xa9 short.\n    -- Someone\n%%\n'
} >"$work/utf8coll"
vatix -m 'Smile|Caf' --no-bom utf8coll >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "collection match: exit status"
expect_eq "$(cat "$work/out")" \
  "$(vatix --no-bom --line 0 utf8coll; echo %; vatix --no-bom --line 1 utf8coll; echo %)" \
  "collection match: the sayings as picks show them"
expect_eq "$(cat "$work/err")" "(utf8coll)"$'\n'"%" "collection match: the collection's name"
vatix -m Overlong utf8coll >"$work/out" 2>&1
expect_eq "$?:$(cat "$work/out")" "1:" "collection match: a saying too long for a pick is not found"

# What is no file is refused, as a pick refuses it, not read: /dev/zero
# would hold the search forever, a pipe with no writer would pass for a
# file without sayings.
if ! $cross; then
  mkfifo "$work/pipe"
  for name in /dev/zero "$work/pipe"; do
    timeout 20 "${program[@]}" -m x "$name" >"$work/out" 2>"$work/err"
    expect_eq "$?:$(cat "$work/out")" "2:" "match $name: exit status and output"
    expect_eq "$(cat "$work/err")" "vatix: --match searches files and folders, not \"$name\"" \
      "match $name: message"
  done
fi

# --source, then --line with what it names, shows the same saying again,
# also where the program picks itself: a fortune collection, a length.
printf 'First saying.\n%%\nSecond saying.\n%%\nThird saying.\n%%\nFourth saying.\n' >"$work/coll"
for pick in "a.txt" "--line 2 a.txt" "--line 9 a.txt" "folder" "coll" "-s a.txt"; do
  read -ra words <<<"$pick"
  vatix --source "${words[@]}" >"$work/out" 2>"$work/err"
  expect_eq "$?" 0 "source $pick: exit status"
  head=$(head -n 1 "$work/out")
  [[ $head =~ ^\((.*),\ line\ ([0-9]+)\)$ ]] || fail "source $pick: no source line: $head"
  expect_eq "$(sed -n 2p "$work/out")" "%" "source $pick: separator"
  expect_eq "$(tail -n +3 "$work/out")" "$(vatix --line "${BASH_REMATCH[2]}" "${BASH_REMATCH[1]}")" \
    "source $pick: round trip"
done
expect_contains "$(vatix --source --line 2 a.txt)" "($work/a.txt, line 2)" "source names the line asked"
expect_contains "$(vatix --source coll)" "($work/coll, line " "source names the collection, not its copy"

finish
