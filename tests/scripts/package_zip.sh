#!/usr/bin/env bash
# cpack -G ZIP from the Windows build: the stripped Vatix.dll, the guide for
# Take Command users, the example sayings and the licence, and nothing else
# (the stand-in host stays out); cmake --install installs the same.
. "$(dirname "$0")/lib/host.sh" "$@"

(cd "$work" && cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  fail "cpack failed: $(cat "$work/cpack.log")"
top=Vatix-$vatix_version-win64
zip=$work/out/$top.zip
[ -f "$zip" ] || fail "no zip $top.zip among: $(ls "$work/out")"

expect_eq "$(unzip -Z1 "$zip" | grep -v '/$' | sort)" \
  "$top/LICENSE.txt"$'\n'"$top/README.txt"$'\n'"$top/Vatix.dll"$'\n'"$top/sayings.txt" \
  "the zip's files"

unzip -q "$zip" -d "$work/unpacked"
dll=$work/unpacked/$top/Vatix.dll
sections=$(x86_64-w64-mingw32-objdump -h "$dll")
expect_lacks "$sections" ".debug_" "the shipped Vatix.dll has no debug sections"
expect_contains "$(x86_64-w64-mingw32-objdump -h "$build/Vatix.dll")" ".debug_" \
  "the built Vatix.dll keeps its debug sections"
cmake --install "$build" --prefix "$work/installed" >/dev/null
expect_lacks "$(x86_64-w64-mingw32-objdump -h "$work/installed/Vatix.dll")" ".debug_" \
  "cmake --install strips Vatix.dll too"
expect_eq "$(cd "$work/installed" && ls)" "$(cd "$work/unpacked/$top" && ls)" \
  "cmake --install installs what the zip holds"
expect_contains "$(x86_64-w64-mingw32-objdump -p "$dll")" "GetPluginInfo" "the shipped DLL is the plugin"
cmp -s "$work/unpacked/$top/sayings.txt" "$source_dir/examples/sayings.txt" ||
  fail "the zip's sayings.txt is not the example sayings file"

guide=$work/unpacked/$top/README.txt
expect_eq "$(grep -c $'\r$' "$guide")" "$(wc -l <"$guide")" "the guide has Windows line ends"
text=$(tr -d '\r' <"$guide")
for topic in "Vatix $vatix_version" "Plugins folder" "plugin /l" "plugin /u vatix" \
  /B /H /LF /NB /NC /Q /N:n /T:size /W:width /CP:codepage /#:line "/?, /??" \
  "%@VATIX[filename,n,flags,width,tabsize,codepage]" %_LASTVATIX %_LASTVLINE \
  OPENQUOTE CLOSEQUOTE OPENSQUOTE CLOSESQUOTE APOSTROPHE PRIME DOUBLEPRIME "'OKINA" \
  'HKEY_CURRENT_USER\SOFTWARE\Velmora\Vatix' 'reg delete HKCU\SOFTWARE\Velmora\Vatix' \
  NOLOADMSG "fewer than five lines" "vatix C:\\Vatix\\sayings.txt"; do
  expect_contains "$text" "$topic" "the guide covers $topic"
done

licence=$(tr -d '\r' <"$work/unpacked/$top/LICENSE.txt")
expect_contains "$licence" "MIT License" "the licence is MIT's"
expect_contains "$licence" "Copyright (c) 2026 the Vatix developers" "the licence's copyright line"

finish
