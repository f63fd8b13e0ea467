#!/usr/bin/env bash
# The host's own tools: --version and the fortune converter.
. "$(dirname "$0")/lib/host.sh" "$@"

version=$(sed -n 's/^#define VATIX_VERSION_TEXT "\(.*\)"$/\1/p' "$source_dir/abi/version.h")
vatix --version >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "--version: status"
expect_file "$work/out" "vatix $version$host_line_end" "--version: the version"
vatix --version x >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "--version with an argument: status"

# A small collection in fortune's form, and one that cannot be read.
printf '%s\n' "A short one." "%" "Two lines," "  the second indented." "%" "" "%" \
  "Well done is better" "than well said." "	-- Benjamin Franklin," "	   Poor Richard" "%" \
  "Crème brûlée." \
  >"$work/wisdom"
printf '%s\n' "Second collection." "    — Ann" >"$work/more"
sayings="A short one.$host_line_end"
sayings+="Two lines,¶  the second indented.$host_line_end"
sayings+="Well done is better¶than well said.§Benjamin Franklin, Poor Richard$host_line_end"
sayings+="Crème brûlée.$host_line_end"
sayings+="Second collection.§Ann$host_line_end"
vatix --from-fortune "$(host_path "$work/wisdom")" "$(host_path "$work/more")" \
  >"$work/sayings.txt" 2>"$work/err"
expect_eq "$?" 0 "--from-fortune: status"
expect_file "$work/sayings.txt" "$sayings" "--from-fortune: one saying a line, UTF-8"
expect_eq "$(cat "$work/err")" "" "--from-fortune: no errors"

vatix --from-fortune "$(host_path "$work/none")" "$(host_path "$work/more")" \
  >"$work/out" 2>"$work/err"
expect_eq "$?" 2 "--from-fortune with a missing collection: status"
expect_contains "$(cat "$work/err")" "vatix: cannot read" "--from-fortune with a missing collection: message"
expect_file "$work/out" "Second collection.§Ann$host_line_end" "--from-fortune: the other collections still run"

# Standard input as a collection, with what fortune's collections hold:
# CR LF line ends, a lone CR, a NUL, a backspace and tabs in ASCII art.
printf 'Line one,\r\nline\rtwo.\r\n%%\r\na\0b *__\b\bUN*\r\n%%\r\n /\\\t|\r\n/__\\\t|\r\n' |
  vatix --from-fortune - >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "--from-fortune -: status"
expect_file "$work/out" "Line one,¶line␍two.${host_line_end}a␀b *UN*${host_line_end}\
 /\\     |¶/__\\    |$host_line_end" "--from-fortune -: standard input, its controls shown"
expect_eq "$(cat "$work/err")" "" "--from-fortune -: no errors"

# A folder: every collection in it, each once, in the order of their names;
# fortune's index files, hidden files, folders and links to collections
# already counted left out.
mkdir "$work/set" "$work/set/inner" "$work/empty"
printf 'From b.\n' >"$work/set/b"
printf 'From a.\n%%\nAgain a.\n' >"$work/set/a"
printf 'index' >"$work/set/a.dat"
printf 'Hidden.\n' >"$work/set/.hidden"
printf 'Inner.\n' >"$work/set/inner/c"
$cross || ln -s a "$work/set/a.u8"
vatix --from-fortune "$(host_path "$work/set")" >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "--from-fortune with a folder: status"
expect_file "$work/out" "From a.${host_line_end}Again a.${host_line_end}From b.$host_line_end" \
  "--from-fortune with a folder: each collection once"
vatix --from-fortune "$(host_path "$work/empty")" >"$work/out" 2>"$work/err"
expect_eq "$?" 2 "--from-fortune with a folder of no collection: status"
expect_file "$work/err" "vatix: no fortune collection in the folder \"$(host_path "$work/empty")\" \
(hidden files and .dat index files do not count)$host_line_end" \
  "--from-fortune with a folder of no collection: message"

# Natively, a folder named from the current folder, with files that differ
# only in letter case: each converts under its own name; one that cannot be
# read is reported as a named one is, and the others still convert. A folder
# that cannot be searched cannot be read.
if ! $cross; then
  mkdir "$work/cases"
  printf 'Lower.\n' >"$work/cases/zen"
  printf 'Upper.\n' >"$work/cases/Zen"
  printf 'Locked.\n' >"$work/cases/locked"
  chmod 000 "$work/cases/locked"
  (cd "$work" && vatix_held_to_permissions --from-fortune cases) >"$work/out" 2>"$work/err"
  expect_eq "$?" 2 "a folder with letter-case twins and a locked file: status"
  expect_file "$work/out" "Upper.${host_line_end}Lower.$host_line_end" \
    "a folder with letter-case twins: each converts"
  expect_file "$work/err" "vatix: cannot read \"cases/locked\": Permission denied$host_line_end" \
    "a folder with a locked file: reported under the name given"
  chmod 600 "$work/cases"
  vatix_held_to_permissions --from-fortune "$work/cases" >"$work/out" 2>"$work/err"
  expect_eq "$?" 2 "a folder that cannot be searched: status"
  expect_file "$work/err" \
    "vatix: cannot read the folder \"$work/cases\": Permission denied$host_line_end" \
    "a folder that cannot be searched: the system's reason"
  chmod 700 "$work/cases"
fi

# Natively, a named pipe is read as cat reads it, once its writer comes (here
# after a while); a pick from it is still refused at once.
if ! $cross; then
  mkfifo "$work/pipe"
  { sleep 1; timeout 20 sh -c 'printf "Late.\n%%\nWriter.\n" >"$1"' sh "$work/pipe"; } &
  writer=$!
  timeout 20 "${program[@]}" --from-fortune "$work/pipe" >"$work/out" 2>"$work/err"
  expect_eq "$?" 0 "a named pipe: status"
  expect_file "$work/out" "Late.${host_line_end}Writer.$host_line_end" "a named pipe: its writer's sayings"
  wait "$writer"
  timeout 20 "${program[@]}" "$work/pipe" >"$work/out" 2>"$work/err"
  expect_eq "$?" 2 "a pick from a named pipe: refused"
  expect_contains "$(cat "$work/err")" "Not a file" "a pick from a named pipe: why"
fi

# fortune's own collections, where they are installed: as many sayings as
# its index files count.
fortunes=/usr/share/games/fortunes
if ! $cross && compgen -G "$fortunes/*.dat" >/dev/null; then
  counted=0
  for index in "$fortunes"/*.dat; do
    counted=$((counted + $(od -An -tu4 --endian=big -j4 -N4 "$index")))
  done
  vatix --from-fortune "$fortunes" >"$work/out" 2>"$work/err"
  expect_eq "$(grep -c '' "$work/out")" "$counted" "the installed fortune collections: every saying once"
fi

printf 'Caf\xe9 cr\xe8me.\n%%\nPlain.\n%%\nD\xe9j\xe0 vu.\n%%\n\x93Quoted\x94 \x85 \x80\n' >"$work/latin1"
vatix --from-fortune "$(host_path "$work/latin1")" >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "--from-fortune with Windows-1252: status"
expect_file "$work/out" "Café crème.${host_line_end}Plain.${host_line_end}Déjà vu.$host_line_end\
“Quoted” … €$host_line_end" "--from-fortune with Windows-1252: read as Windows-1252"
expect_file "$work/err" \
  "vatix: \"$(host_path "$work/latin1")\", line 1: not UTF-8, read as Windows-1252$host_line_end" \
  "--from-fortune with Windows-1252: one warning naming the file"

# Marks of its own leave a saying out, reported.
printf 'See \xc2\xa7 5 of the contract.\n%%\nKept.\n' >"$work/marks"
vatix --from-fortune "$(host_path "$work/marks")" >"$work/out" 2>"$work/err"
expect_file "$work/out" "Kept.$host_line_end" "--from-fortune with a section sign: left out"
expect_file "$work/err" "vatix: \"$(host_path "$work/marks")\", line 1: saying holds § or ¶, \
which a sayings file reads as marks, left out$host_line_end" \
  "--from-fortune with a section sign: reported"

# Written into a folder it converts, the output is no collection of it.
# (Under Wine the Windows build does not yet tell its output's file apart.)
if ! $cross; then
  mkdir "$work/into"
  printf 'One.\n%%\nTwo.\n' >"$work/into/a"
  vatix --from-fortune "$(host_path "$work/into")" >"$work/into/zz.txt" 2>"$work/err"
  expect_file "$work/into/zz.txt" "One.${host_line_end}Two.$host_line_end" \
    "--from-fortune into the folder it converts: its own output left out"
fi

# Every converted saying, shown by the picker, is the saying's text.
x8191=$(head -c 8191 /dev/zero | tr '\0' x)
{
  cat "$work/wisdom"
  printf '%%\n'
  cat "$work/latin1"
  printf '%%\n\tTabs\tand\r\r\n\0 \x1b[1m\xf0\x9f\x98\x80\n%%\n'
  printf 'x%s\n%%\n%s\n' "$x8191" "$x8191"
} >"$work/round"
shown=(
  "A short one."
  "Two lines,$host_line_end  the second indented."
  "Well done is better${host_line_end}than well said.$host_line_end$host_line_end\
                    -- Benjamin Franklin, Poor Richard"
  "Crème brûlée."
  "Café crème."
  "Plain."
  "Déjà vu."
  "“Quoted” … €"
  "        Tabs    and␍$host_line_end␀ ␛[1m😀"
  "$x8191"
)
vatix --from-fortune "$(host_path "$work/round")" >"$work/round.txt" 2>"$work/err"
expect_eq "$(grep -c '' "$work/round.txt")" "${#shown[@]}" \
  "round trip: every saying but the one too long for a picked line"
expect_contains "$(cat "$work/err")" "line 26: saying longer than 8191 characters, left out" \
  "round trip: the saying left out is reported"
for k in "${!shown[@]}"; do
  vatix "/#:$k" /W:0 /NB "$(host_path "$work/round.txt")" >"$work/out"
  expect_file "$work/out" "${shown[$k]}$host_line_end" "round trip: saying $k as the picker shows it"
done

# The converted file as sayings: the attribution set off.
vatix '/#2' /NB "$(host_path "$work/sayings.txt")" >"$work/out"
expect_file "$work/out" "Well done is better${host_line_end}than well said.$host_line_end$host_line_end\
                    -- Benjamin Franklin, Poor Richard$host_line_end" \
  "a converted saying as VATIX shows it"

finish
