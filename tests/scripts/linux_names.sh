#!/usr/bin/env bash
# Linux names in the history and in the choice of a file: names that differ
# only in letter case are files of their own, a name spelled exactly as it
# stands is that file, and names that are no UTF-8 or very long keep (or
# honestly lack) a history of their own.
. "$(dirname "$0")/lib/host.sh" "$@"

cv="$work/cv"
mkdir "$cv"
for k in 1 2 3 4 5 6; do echo "small $k"; done >"$cv/a.txt"
for k in 1 2 3 4 5 6; do echo "LARGE $k"; done >"$cv/A.TXT"
echo "$cv/a.txt" >"$cv/l.lst"
echo "$cv/A.TXT" >"$cv/L.LST"
cd "$cv" || exit 1

# Case variants: one history each, and forgetting one leaves the other.
vatix /NB a.txt >/dev/null && vatix /NB A.TXT >/dev/null && vatix /NB a.txt >/dev/null
words() { vatix --history "$1" 2>/dev/null | tr -d '\r' | wc -w; }
expect_eq "$(words a.txt)" 3 "case variants: a.txt keeps its own two picks"
expect_eq "$(words A.TXT)" 2 "case variants: A.TXT keeps its own pick"
vatix --forget a.txt >/dev/null 2>&1
expect_eq "$(words a.txt)" 0 "case variants: --forget a.txt forgets it"
expect_eq "$(words A.TXT)" 2 "case variants: --forget a.txt leaves A.TXT"

# A name spelled exactly as an entry is that entry.
expect_eq "$(VATIX=A.TXT vatix /NB -l0 2>&1)" "LARGE 1" "VATIX=A.TXT"
expect_eq "$(VATIX=a.txt vatix /NB -l0 2>&1)" "small 1" "VATIX=a.txt"
expect_eq "$(VATIX=@L.LST vatix /NB -l0 2>&1)" "LARGE 1" "VATIX=@L.LST"
expect_eq "$(vatix /NB -l0 @l.lst 2>&1)" "small 1" "@l.lst, its line"
expect_eq "$(vatix /NB -l0 @L.LST 2>&1)" "LARGE 1" "@L.LST, its line"
expect_eq "$(vatix -c "VATIX /NB /#0 @l.lst" 2>&1)" "small 1" "a host line's @l.lst"
expect_eq "$(vatix -c "VATIX /NB /#0 $cv/a.txt" 2>&1)" "small 1" "a host line's full name"
expect_contains "$(F=a.txt vatix -c 'echo %@vatix[%F%]' 2>&1)" "small" \
  "a function's argument from a variable"
vatix /NB -l0 A.txt >"$work/out" 2>&1
expect_eq "$?" 2 "a spelling of neither file: status"
expect_contains "$(cat "$work/out")" "Several files have this name" "a spelling of neither: never a guess"

# A name that is no UTF-8 keeps a history of its own, apart from the name
# that only looks like it.
printf 'x1\nx2\nx3\nx4\nx5\n' >"$cv/caf$(printf '\351').txt"
printf 'y1\ny2\ny3\ny4\ny5\n' >"$cv/caf$(printf '\303\251').txt"
vatix /NB "caf$(printf '\351').txt" >/dev/null
vatix /NB "caf$(printf '\351').txt" >/dev/null
vatix /NB "caf$(printf '\303\251').txt" >/dev/null
expect_eq "$(words "caf$(printf '\351').txt")" 3 "a Latin-1 name: its own history"
expect_eq "$(words "caf$(printf '\303\251').txt")" 2 "the UTF-8 name beside it: its own"
# --history writes such a name as its own bytes, which --forget takes back.
latin1="$cv/caf$(printf '\351').txt"
expect_eq "$(vatix --history | LC_ALL=C grep -cF "$latin1: ")" 1 \
  "--history: a Latin-1 name as its own bytes"
listed=$(vatix --history | LC_ALL=C grep -F "$latin1: ")
vatix --forget "${listed%%:*}" || fail "--forget the name --history wrote"
expect_eq "$(words "caf$(printf '\351').txt")" 0 "--forget by the listed name forgets it"
# So do --source and --match's file names, which --line and a pick take back.
expect_eq "$(vatix --source -l 2 "$latin1" | LC_ALL=C head -n 1)" "($latin1, line 2)" \
  "--source: a Latin-1 name as its own bytes"
expect_eq "$(vatix -m x2 "$latin1" 2>&1 >/dev/null | LC_ALL=C head -n 1)" "($latin1)" \
  "--match: a Latin-1 file name as its own bytes"
expect_eq "$(vatix -f "$latin1" | LC_ALL=C head -n 1)" "100.00% $latin1" \
  "--files: a Latin-1 file name as its own bytes"

# A full name of 16384 characters or more has no true name: the pick goes on
# and keeps no history under the name as given, which other files share.
deep="$work/deep"
mkdir "$deep" && cd "$deep" || exit 1
segment=$(printf 'd%.0s' $(seq 250))
for i in $(seq 66); do mkdir "$segment" && cd "$segment" || exit 1; done
printf 'deep 1\ndeep 2\ndeep 3\ndeep 4\ndeep 5\n' >S.TXT
vatix /NB S.TXT >"$work/out" 2>&1
expect_eq "$?" 0 "a name too long for a true name: the pick"
vatix --history >"$work/out" 2>&1
expect_lacks "$(cat "$work/out")" "S.TXT" "a name too long for a true name: no history under the name as given"
# A folder there is still a folder: its files are picked from.
mkdir sub && printf 'in the folder\n' >sub/a.txt
expect_eq "$(vatix --no-bom sub 2>&1)" "in the folder" "a folder too deep for a true name: a pick from it"
cd "$work" && rm -rf "$deep"

finish
