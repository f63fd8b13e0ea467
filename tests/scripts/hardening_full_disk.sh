#!/usr/bin/env bash
# A full disk while the store is written: the pick still shows its line and
# the old store stays as it was. The disk is a small tmpfs where it can be
# mounted (as root), else a file size limit of nothing (VATIX_NO_MOUNT=1
# takes that road as root too).
. "$(dirname "$0")/lib/host.sh" "$@"

printf '%s\n' one two three four five six seven eight >"$work/sayings.txt"
state="$work/state"
mkdir -p "$state"
mounted=false
if [ "$(id -u)" -eq 0 ] && [ -z "${VATIX_NO_MOUNT:-}" ] && mount -t tmpfs -o size=64k,mode=0700 tmpfs "$state" 2>/dev/null; then
  mounted=true
  trap 'umount "$state"; rm -rf "$work"' EXIT
fi
export XDG_STATE_HOME="$state"
store="$state/vatix/registry.reg"

vatix "$work/sayings.txt" >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "the first pick"
[ -f "$store" ] || fail "the first pick made no store"
cp "$store" "$work/before"

if $mounted; then
  echo "full disk: a tmpfs of 64 KiB, filled"
  dd if=/dev/zero of="$state/filler" bs=1k count=1000 2>/dev/null
  vatix "$work/sayings.txt" >"$work/out" 2>"$work/err"
  status=$?
  rm -f "$state/filler"
else
  echo "full disk: no mount here, a file size limit of 0 instead"
  # Output and messages go through a pipe, which the limit leaves alone.
  result=$(ulimit -f 0; vatix "$work/sayings.txt" 2>&1; echo "status $?")
  status=${result##*status }
  printf '%s' "${result%status *}" >"$work/out"
  : >"$work/err"
fi
expect_eq "$status" 0 "the pick on a full disk"
expect_eq "$(cat "$work/err")" "" "no message: the store fails silently"
line=$(tr -d '\r\n' <"$work/out")
expect_contains " one two three four five six seven eight " " $line " "the pick shows a line"
cmp -s "$store" "$work/before" || fail "the old store changed"
leftovers=$(find "$state/vatix" -name 'registry.reg.*' ! -name 'registry.reg.lock')
expect_eq "$leftovers" "" "no partial file is left"

# With room again the next pick records both lines' worth of history.
vatix "$work/sayings.txt" >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "a pick after the disk has room again"
cmp -s "$store" "$work/before" && fail "the store was not written once there was room"

finish
