#!/usr/bin/env bash
# The plugin library exports exactly the functions of abi/plugin_exports.h
# and takes exactly the operations of abi/host_services.h from the host:
# from TakeCmd.dll on Windows, from the program that loads it on Linux.
set -eu
build=$1
source=$2

sorted() { tr ' ' '\n' <<<"$1" | sort; }
fail() { echo "FAIL: $*"; exit 1; }

# The names of an X-macro list of abi/, one "X(name, type)" a line.
listed() { sed -n 's/^ *X(\([A-Za-z_]*\),.*/\1/p' "$source/abi/$1" | paste -sd ' '; }
exports=$(listed plugin_exports.h)
imports=$(listed host_services.h)
[ -n "$exports" ] && [ -n "$imports" ] || fail "no export lists in $source/abi"

if [ "${VATIX_CROSS:-}" = TRUE ]; then
  dump=$(x86_64-w64-mingw32-objdump -p "$build/Vatix.dll")
  # The export name table lists "[ n] name" lines after its heading.
  found=$(awk '/\[Ordinal\/Name Pointer\] Table/ {on=1; next} on && /^[[:space:]]*\[/ {print $NF} on && !/^[[:space:]]*\[/ {on=0}' <<<"$dump" | sort)
  # The functions imported from TakeCmd.dll follow its "DLL Name" line.
  host=$(awk '/DLL Name:/ {on = ($3 == "TakeCmd.dll"); next} on && /^[[:space:]]+[0-9a-f]+[[:space:]]+[0-9]+[[:space:]]+[^[:space:]]+$/ {print $3}' <<<"$dump" | sort)
  grep -q 'DLL Name: TakeCmd.dll' <<<"$dump" || fail "no import of TakeCmd.dll"
  ! grep -Eq 'DLL Name: lib(stdc|gcc|winpthread)' <<<"$dump" || fail "needs a MinGW runtime DLL"
else
  found=$(nm -D --defined-only "$build/libVatix.so" | awk '$2 == "T" {print $3}' | sort)
  # What the plugin leaves undefined is the C library's (versioned), weak,
  # or a host operation; no host library is named for the loader to find.
  # Under the sanitizers their runtime gives many functions, unversioned.
  host=$(nm -D --undefined-only "$build/libVatix.so" | awk '$1 == "U" && $2 !~ /@/ {print $2}' | sort)
  if grep -q '^VATIX_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    host=$(grep -xE "$(tr ' ' '|' <<<"$imports")" <<<"$host")
  fi
  ! readelf -d "$build/libVatix.so" | grep -q '(NEEDED).*TakeCmd' || fail "names a host library"
  given=$(nm -D --defined-only "$build/vatix" | awk '$2 == "T" {print $3}' | sort)
  [ "$given" = "$(sorted "$imports")" ] || fail "the program exports other than the host operations:"$'\n'"$given"
fi

[ "$found" = "$(sorted "$exports")" ] || fail "exports differ:"$'\n'"$found"
[ "$host" = "$(sorted "$imports")" ] || fail "host imports differ:"$'\n'"$host"
echo "exports and imports as expected"
