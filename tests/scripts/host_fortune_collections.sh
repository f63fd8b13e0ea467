#!/usr/bin/env bash
# fortune's collections as they lie (sayings between lines of "%"), several
# names with shares, --files and the length of sayings. (Linux: the cache.)
. "$(dirname "$0")/lib/host.sh" "$@"

c=$work/c
mkdir -p "$c"
printf 'First\nsaying.\n%%\nSecond.\n    -- Someone\n%%\nThird.\n%%\n' >"$c/wise"
printf 'Plain one.\nPlain two.\n' >"$c/plain.txt"
# No "%" line of its own, but fortune's index beside it.
printf 'Only saying\nof the indexed.\n' >"$c/indexed"
printf '\0\0\0\2\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0\0%%\0\0\0' >"$c/indexed.dat"
printf 'One.\r\n%%\r\nTwo.\r\n%%\r\n' >"$c/crlf"

# Each saying is one pick, shown as --from-fortune converts it.
while IFS='|' read -r name expected; do
  out=$(vatix --no-bom -w0 "$c/$name" -l0 2>&1)
  expect_eq "$out" "$(printf "$expected")" "$name: the first saying"
done <<'ROWS'
wise|First\nsaying.
indexed|Only saying\nof the indexed.
crlf|One.
ROWS
expect_eq "$(vatix --no-bom -w0 --no-conversion "$c/wise" -l1)" "Second.§Someone" \
  "an attribution as the converter writes it"

# The history is the collection's, by its name; --forget forgets it.
for k in 1 2 3; do vatix --no-bom "$c/wise" >/dev/null || fail "a pick from a collection ($k)"; done
# A line past the end is a pick at random, recorded as any other.
vatix --no-bom -l 99 "$c/wise" >/dev/null || fail "a line past a collection's end"
expect_contains "$(vatix --history "$c/wise")" "$c/wise:" "the history by the collection's name"
expect_lacks "$(vatix --history)" "$work/cache" "no history under the cache's names"
vatix --forget "$c/wise" || fail "--forget a collection"
vatix --history "$c/wise" >/dev/null 2>&1
expect_eq "$?" 1 "a forgotten collection has no history"

# An index made or removed beside a file changes what it is, though the
# file itself stays as it was.
printf 'One saying\nof two lines.\n' >"$c/late"
expect_contains "$(vatix -f "$c/late" "$c/plain.txt")" "50.00% $c/late" "no index: two lines"
cp "$c/indexed.dat" "$c/late.dat"
expect_contains "$(vatix -f "$c/late" "$c/plain.txt")" "33.33% $c/late" "an index made: one saying"
rm "$c/late.dat"
expect_contains "$(vatix -f "$c/late" "$c/plain.txt")" "50.00% $c/late" "the index removed: two lines"
# So in a folder, whose listing tells whether the index lies there.
mkdir "$work/late" && cp "$c/late" "$c/plain.txt" "$work/late/"
expect_contains "$(vatix -f "$work/late")" "50.00% late" "a folder, no index: two lines"
cp "$c/indexed.dat" "$work/late/late.dat"
expect_contains "$(vatix -f "$work/late")" "33.33% late" "a folder, an index made: one saying"
rm "$work/late/late.dat"
expect_contains "$(vatix -f "$work/late")" "50.00% late" "a folder, the index removed: two lines"

# A collection that changes is read afresh, its history kept.
vatix --no-bom "$c/wise" >/dev/null
printf 'Changed.\n%%\nAnew.\n%%\n' >"$c/wise"
out=$(vatix --no-bom "$c/wise")
case "$out" in Changed.|Anew.) ;; *) fail "a changed collection: $out" ;; esac
expect_contains "$(vatix --history "$c/wise")" "$c/wise:" "the history stays the collection's"

# A sayings file with a lone "%" is no collection.
printf 'Alpha.\n%%\nBeta.\n' >"$work/lone"
expect_eq "$(vatix --no-bom "$work/lone" -l1)" "%" "a lone % is a saying of a sayings file"

# Several names with shares; --files lists them as fortune -f does.
printf 'a\n%%\nb\n%%\nc\n%%\n' >"$work/three"
printf 'x\n' >"$work/one"
expect_eq "$(vatix -f "$work/three" "$work/one")" \
  "$(printf '75.00%% %s\n25.00%% %s' "$work/three" "$work/one")" "--files by sayings"
expect_eq "$(vatix -f -e "$work/three" "$work/one")" \
  "$(printf '50.00%% %s\n50.00%% %s' "$work/three" "$work/one")" "--files with -e"
expect_eq "$(vatix -f 10% "$work/three" "$work/one")" \
  "$(printf '10.00%% %s\n90.00%% %s' "$work/three" "$work/one")" "--files with a share"
printf '%s\n' "$work/three" >"$work/list"
expect_contains "$(vatix -f "@$work/list" "$work/one")" "75.00% @$work/list" \
  "--files: a list weighs as its files' sayings"
while IFS='|' read -r what status message args; do
  # shellcheck disable=SC2086
  vatix $args >"$work/out" 2>"$work/err"
  expect_eq "$?" "$status" "$what: exit status"
  expect_eq "$(cat "$work/err")" "$message" "$what: message"
  expect_eq "$(cat "$work/out")" "" "$what: nothing shown"
done <<ROWS
shares over 100%|1|vatix: the shares add up to 150%, more than 100%|80% $work/one 70% $work/three
a share with no name|1|vatix: the share 5% names no file after it|$work/one 5%
a missing name among others|2|vatix: cannot read "$work/none": No such file or directory|$work/one $work/none
none short enough|2|vatix: no saying is at most 0 characters long|-s --length=0 $work/one
none long enough|2|vatix: no saying is more than 1 characters long|--long --length=1 $work/one $work/three
ROWS
vatix --length=x "$work/one" >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "a length that is no number: exit status"
expect_contains "$(cat "$work/err")" 'vatix: --length needs a number of characters, not "x"' \
  "a length that is no number: message"

# Length at the edge: exactly N characters is short, one more is long.
printf 'abcde\nabcdef\n' >"$work/edge"
for k in 1 2 3; do
  expect_eq "$(vatix --no-bom -s --length=5 "$work/edge")" abcde "-s: exactly N characters ($k)"
  expect_eq "$(vatix --no-bom --long --length=5 "$work/edge")" abcdef "--long: one more ($k)"
done

# Natively, a device or a pipe among several names is refused as a pick
# refuses it alone, at once: never read without end, never passed over.
if ! $cross; then
  mkfifo "$work/pipe"
  for row in "-s|/dev/zero" "-e|$work/pipe" "--long|$work/pipe"; do
    option=${row%%|*} name=${row#*|}
    timeout 20 "${program[@]}" "$option" "$name" "$c/plain.txt" >"$work/out" 2>"$work/err"
    expect_eq "$?" 2 "$option with $name among names: status"
    expect_file "$work/err" "vatix: cannot read \"$name\": Not a file$host_line_end" \
      "$option with $name among names: why"
  done
fi

# A folder holding names the plugin's reader cannot take: never chosen, never failing.
mkdir "$work/odd"
printf 'Quoted.\n' >"$work/odd/a\"b"
printf 'Blank.\n' >"$work/odd/blank "
printf 'Plain.\n' >"$work/odd/plain"
for k in $(seq 1 12); do
  expect_eq "$(vatix --no-bom "$work/odd" 2>&1)" Plain. "a folder with odd names ($k)"
done

# The cache is swept when an entry is written (here: a collection picked
# for the first time): the entries of files gone
# or changed go, once an hour has passed since they were written, and then
# the least used, past the bound; nothing else in its folder ever goes.
cache="$work/cache/vatix"
printf 'Gone.\n%%\nSoon.\n%%\n' >"$work/gone"
vatix --no-bom "$work/gone" >/dev/null
gone_key=$(grep -lx "$work/gone" "$cache"/*.key)
wise_key=$(grep -lx "$c/wise" "$cache"/*.key)
[ -f "${gone_key%.key}.txt" ] || fail "a collection's copy in the cache"
rm "$work/gone"
printf 'Not ours.\n' >"$cache/notes"
printf 'Not ours either.\n' >"$work/outside"
ln -s "$work/outside" "$cache/0123456789abcdef.key"
mkdir "$cache/abcdef.txt"
touch -h -d '2 hours ago' "$cache"/*
printf 'Fresh.\n%%\nAnew.\n%%\n' >"$work/fresh"
vatix --no-bom "$work/fresh" >/dev/null
for entry in "$gone_key" "${gone_key%.key}.txt"; do
  [ -e "$entry" ] && fail "the sweep leaves the entry of a file gone: $entry"
done
for entry in "$wise_key" "${wise_key%.key}.txt" "$cache/notes" "$cache/0123456789abcdef.key" \
  "$cache/abcdef.txt" "$work/outside"; do
  [ -e "$entry" ] || fail "the sweep removes what it must keep: $entry"
done
# Past the bound, the least used entries go first.
identity=$(stat -c '%d %i %s' "$work/one")
mtime=$(stat -c '%.9Y' "$work/one")
now=$(date +%s)
for i in $(seq 0 1000); do
  key=$(printf '%s/%x.key' "$cache" $((0x7000000 + i)))
  printf 'vatix-cache 2\n0 1 0 %s %s 0 0 0 0 \n%s\n' "$identity" "${mtime/./}" "$work/one" >"$key"
  touch -d "@$((now - 7200 - i * 60))" "$key"
done
printf 'Fresher.\n%%\nAnew.\n%%\n' >"$work/fresher"
vatix --no-bom "$work/fresher" >/dev/null
keys=$(find "$cache" -name '*.key' -type f | wc -l)
[ "$keys" -le 1000 ] || fail "the sweep keeps at most 1000 files' entries, not $keys"
[ -e "$cache/7000000.key" ] || fail "the sweep removes the entry used last"
[ -e "$cache/70003e8.key" ] && fail "the sweep keeps the entry used least"
# And past 256 MiB of copies.
rm -f "$cache"/70*.key
for i in 1 2 3; do
  printf 'vatix-cache 2\n1 1 0 %s %s 0 0 0 0 \n%s\n' "$identity" "${mtime/./}" "$work/one" \
    >"$cache/800000$i.key"
  truncate -s 100M "$cache/800000$i.txt"
  touch -d "@$((now - 7200 - i * 60))" "$cache/800000$i.key" "$cache/800000$i.txt"
done
printf 'Freshest.\n%%\nAnew.\n%%\n' >"$work/freshest"
vatix --no-bom "$work/freshest" >/dev/null
[ -e "$cache/8000001.txt" ] || fail "the sweep by size removes the copy used last"
[ -e "$cache/8000003.txt" ] && fail "the sweep by size keeps the copy used least"
rm -f "$cache"/800000*
# A cache folder vatix did not make (here the user's own, named as the
# cache) is never swept: its files named like entries stay.
mkdir -m 700 "$work/mine" "$work/mine/vatix"
printf 'Notes.\n' >"$work/mine/vatix/2024.txt"
printf 'Mine.\n' >"$work/mine/vatix/cafe.key"
touch -d '2 hours ago' "$work/mine/vatix"/*
printf 'Newest.\n%%\nAnew.\n%%\n' >"$work/newest"
XDG_CACHE_HOME=$work/mine vatix --no-bom "$work/newest" >/dev/null || fail "a pick with a cache of the user's"
for entry in 2024.txt cafe.key; do
  [ -e "$work/mine/vatix/$entry" ] || fail "the sweep of a folder vatix did not make removes $entry"
done
[ -e "$cache/CACHEDIR.TAG" ] || fail "the cache vatix made is marked as a cache"

# An entry longer than its first read (a collection of a long name) is read
# whole: a second pick uses it as it is, without making it again.
long=$work
for part in d e f g h; do long=$long/$(printf "$part%.0s" $(seq 1 200)); done
mkdir -p "$long"
printf 'Deep.\n%%\nDeeper.\n%%\n' >"$long/wise"
vatix --no-bom "$long/wise" >/dev/null || fail "a pick from a collection of a long name"
long_key=$(grep -lx "$long/wise" "$cache"/*.key)
touch -d '2 hours ago' "$long_key"
vatix --no-bom "$long/wise" >/dev/null || fail "a second pick from a collection of a long name"
[ -n "$(find "$long_key" -mmin +60)" ] || fail "the entry of a long name is read, not made again"

# The cache is trusted only when it is the user's own and private.
chmod 755 "$work/cache/vatix"
vatix --no-bom "$c/crlf" >"$work/out" 2>"$work/err"
expect_eq "$?" 2 "a cache others may enter: refused"
expect_contains "$(cat "$work/err")" "cannot keep the sayings of the collection" "a cache others may enter: why"
chmod 700 "$work/cache/vatix"
for entry in "$work"/cache/vatix/*.txt; do
  rm "$entry"
  printf 'Forged.\n' >"$work/forged"
  ln -s "$work/forged" "$entry"
done
out=$(vatix --no-bom "$c/crlf" 2>&1)
case "$out" in One.|Two.) ;; *) fail "a linked cache entry is not read: $out" ;; esac
# A copy that others may change is not trusted either, though it looks
# as recorded (here: its letters changed, its size and time kept): it is
# made again.
for entry in "$work"/cache/vatix/*.txt; do
  [ -L "$entry" ] && continue
  when=$(stat -c %y "$entry")
  tr 'A-Za-z' 'x' <"$entry" >"$work/forged" && cat "$work/forged" >"$entry"
  touch -d "$when" "$entry"
  chmod 666 "$entry"
done
out=$(vatix --no-bom "$c/crlf" 2>&1)
case "$out" in One.|Two.) ;; *) fail "a copy others may change is not read: $out" ;; esac

# A file that says it is empty (those of /proc do) is judged by what it
# holds, alone and among others: here the program's own environment.
saying=$'y\n%\nfirst saying\n%\nsecond saying\n%\n'
for names in "/proc/self/environ" "/proc/self/environ /proc/self/environ"; do
  # shellcheck disable=SC2086
  out=$(env -i XDG_STATE_HOME="$XDG_STATE_HOME" XDG_CACHE_HOME="$XDG_CACHE_HOME" X="$saying" \
    "${program[@]}" --no-bom --line 1 $names 2>&1)
  expect_eq "$out" "first saying" "a collection in a file that says it is empty ($names)"
done

# A pick from one sayings file, alone, leaves nothing in the cache: only
# collections and names to weigh are surveyed.
rm -rf "$work/cache/vatix"
vatix --no-bom "$c/plain.txt" >/dev/null || fail "a pick from one sayings file"
expect_eq "$(ls -A "$work/cache/vatix" 2>/dev/null)" "" "one sayings file: no cache entry"

finish
