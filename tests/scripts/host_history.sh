#!/usr/bin/env bash
# --history lists what the store remembers, --forget and --forget-all clear
# it: through the store the picks use (the registry under Wine).
. "$(dirname "$0")/lib/host.sh" "$@"

for name in a b c; do
  for k in 0 1 2 3 4 5 6 7; do printf '%s line %s\n' "$name" "$k"; done >"$work/$name.txt"
done
a=$(host_path "$work/a.txt")
b=$(host_path "$work/b.txt")

# The history line of a file, as --history lists it, and the file's full
# name: in lower case, since the plugin upper-cases the names it is given
# and Windows keeps that case where it finds no file.
lower() { tr '[:upper:]' '[:lower:]'; }
history_of() {
  vatix --history "$(host_path "$1")" 2>/dev/null | lower
}
name_of() {
  full_name "$1" | lower
}

vatix /NB "$a" >/dev/null && vatix /NB "$a" >/dev/null && vatix /NB "$b" >/dev/null
first=$(tr -cd 0-9 <<<"$(vatix /NB "$a")")
vatix --history >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "--history: status"
listing=$(lower <"$work/out")
expect_contains "$listing" "$(name_of "$work/a.txt"): $first " "--history: the newest line first"
expect_contains "$listing" "$(name_of "$work/b.txt"): " "--history: every remembered file"
line_a=$(lower <"$work/out" | tr -d '\r' | grep -F "$(name_of "$work/a.txt"): ")
expect_eq "$(wc -w <<<"$line_a")" 4 "--history: three numbers for three picks"
expect_eq "$(history_of "$work/a.txt" | cut -d' ' -f2)" "$first" "--history FILE: that file"
if ! $cross; then
  # Listing only reads: this script holding the writers' lock is no reason to wait.
  exec 9>>"$XDG_STATE_HOME/vatix/registry.reg.lock"
  flock 9
  timeout 3 "${program[@]}" --history >"$work/out" 2>"$work/err" 9>&-
  expect_eq "$?" 0 "--history while the lock is held: status"
  expect_contains "$(lower <"$work/out")" "$(name_of "$work/a.txt"): $first " "--history while the lock is held: the listing"
  exec 9>&-
fi
vatix --history "$(host_path "$work/c.txt")" >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "--history of a file never picked: status"
expect_contains "$(cat "$work/err")" "vatix: no history for" "--history of a file never picked: message"

vatix --forget "$a" >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "--forget: status"
expect_eq "$(history_of "$work/a.txt")" "" "--forget: the file is forgotten"
expect_contains "$(history_of "$work/b.txt")" "$(name_of "$work/b.txt"): " "--forget: others stay"
vatix --forget "$a" >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "--forget of a forgotten file: status"

vatix --forget >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "--forget without a file: status"
expect_contains "$(cat "$work/err")" "option --forget needs a file name" "--forget without a file: message"
vatix --history "$a" "$b" >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "--history with two files: status"
vatix -c "echo x" --history >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "--history after -c: status"

# A store that cannot be written (no room for any file) is a failure, and
# the store stays as it was.
if ! $cross; then
  vatix /NB "$a" >/dev/null
  store="$XDG_STATE_HOME/vatix/registry.reg"
  cp "$store" "$work/store-before"
  for tool in --forget --forget-all; do
    args=("$tool")
    [ "$tool" = --forget ] && args+=("$a")
    # Messages go through a pipe, which the limit leaves alone. The limit's
    # signal keeps its default action, as a user's shell leaves it.
    result=$(ulimit -f 0; vatix "${args[@]}" 2>&1; echo "status $?")
    expect_eq "${result##*status }" 2 "$tool with no room: status"
    expect_contains "$result" "vatix: cannot write the history store" "$tool with no room: message"
    cmp -s "$store" "$work/store-before" || fail "$tool with no room: the store changed"
    expect_eq "$(cd "$XDG_STATE_HOME/vatix" && ls -A | grep -c tmp-)" 0 \
      "$tool with no room: no temporary file left"
  done
fi

# A store the user made read-only, or keeps as a link to a file elsewhere,
# is read but never changed: a pick records nothing, silently, and the tools
# that change it fail.
if ! $cross; then
  store="$XDG_STATE_HOME/vatix/registry.reg"
  mkdir -m 700 "$work/dotfiles"
  cp "$store" "$work/dotfiles/registry.reg"
  cp "$store" "$work/store-kept"
  for kind in read-only link; do
    case $kind in
      read-only) chmod 444 "$store" ;;
      link) rm "$store" && ln -s "$work/dotfiles/registry.reg" "$store" ;;
    esac
    listed=$(vatix --history)
    vatix /NB "$a" >"$work/out" 2>"$work/err"
    expect_eq "$?" 0 "a pick with a $kind store: status"
    expect_file "$work/err" "" "a pick with a $kind store: no message"
    expect_eq "$(vatix --history)" "$listed" "a pick with a $kind store: nothing recorded"
    vatix --forget "$a" >"$work/out" 2>"$work/err"
    expect_eq "$?" 2 "--forget with a $kind store: status"
    expect_contains "$(cat "$work/err")" "vatix: cannot write the history store" \
      "--forget with a $kind store: message"
    cmp -s "$work/dotfiles/registry.reg" "$work/store-kept" || fail "$kind store: the file changed"
    case $kind in
      read-only) expect_eq "$(stat -c %a "$store")" 444 "read-only store: its mode" ;;
      link) [ -L "$store" ] || fail "link store: the link was replaced" ;;
    esac
    expect_eq "$(cd "$XDG_STATE_HOME/vatix" && ls -A | grep -vc '^registry.reg\(.lock\)\?$')" 0 \
      "$kind store: nothing kept aside or left behind"
    rm -f "$store"
    cp "$work/store-kept" "$store"
  done
fi

# A store that exists but cannot be read is an error, not an empty history;
# one not made yet is an empty history.
if ! $cross; then
  store="$XDG_STATE_HOME/vatix/registry.reg"
  mv "$store" "$work/store-kept"
  unreadable_store() {
    rm -rf "$store"
    case $1 in
      folder) mkdir "$store" ;;
      no-export) echo "not a registry export" >"$store" ;;
      bad-line) printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\Vatix]\n"A"=hex:zz\n' >"$store" ;;
      too-large) head -c 2000000 /dev/zero | tr '\0' ';' >"$store" ;;
      no-access) cp "$work/store-kept" "$store" && chmod 000 "$store" ;;
    esac
    chmod -f go-w "$store"
  }
  for kind in folder no-export bad-line too-large no-access; do
    # Permissions do not bind root.
    [ "$kind" = no-access ] && [ "$(id -u)" = 0 ] && continue
    for args in "" "$a"; do
      unreadable_store "$kind"
      vatix --history ${args:+"$args"} >"$work/out" 2>"$work/err"
      expect_eq "$?" 2 "--history ${args:+FILE }with a store that is $kind: status"
      expect_file "$work/err" "vatix: cannot read the history store"$'\n' \
        "--history ${args:+FILE }with a store that is $kind: message"
      expect_file "$work/out" "" "--history ${args:+FILE }with a store that is $kind: no listing"
    done
  done
  # Keeping a store aside stamps its name in UTC, which needs no time zone
  # file: one that TZ names and that would block, a pipe, is never opened.
  unreadable_store no-export
  mkfifo "$work/zone"
  TZ=":$work/zone" timeout 20 "${program[@]}" "$a" >"$work/out" 2>"$work/err"
  expect_eq "$?" 0 "a store kept aside while TZ names a pipe: status"
  expect_eq "$(ls "$XDG_STATE_HOME/vatix" | grep -c '^registry\.reg\.unreadable-')" 1 \
    "a store kept aside while TZ names a pipe: kept aside once"
  rm -rf "$store" "$XDG_STATE_HOME"/vatix/registry.reg.unreadable-*
  vatix --history >"$work/out" 2>"$work/err"
  expect_eq "$?" 0 "--history with no store yet: status"
  expect_file "$work/out" "" "--history with no store yet: nothing remembered"
  expect_file "$work/err" "" "--history with no store yet: no message"
  vatix --history "$a" >"$work/out" 2>"$work/err"
  expect_eq "$?" 1 "--history FILE with no store yet: status"
  expect_contains "$(cat "$work/err")" "vatix: no history for" "--history FILE with no store yet: message"
  mv "$work/store-kept" "$store"
fi

# Under Wine the registry is shared with the other tests: empty it only here.
if ! $cross; then
  vatix --forget-all >"$work/out" 2>"$work/err"
  expect_eq "$?" 0 "--forget-all: status"
  vatix --history >"$work/out" 2>"$work/err"
  expect_file "$work/out" "" "--forget-all: nothing remembered"
  expect_eq "$(grep -c = "$XDG_STATE_HOME/vatix/registry.reg")" 0 "--forget-all: an empty store"
fi

finish
