#!/usr/bin/env bash
# tools/example in a fresh copy of the tree where GoogleTest's sources are
# missing: it says what it does while it builds, builds without the tests,
# and then shows a saying on standard output alone. The build takes a minute
# or two, so the sanitizer and Windows builds leave this to the native one.
. "$(dirname "$0")/lib/host.sh" "$@"

tree=$work/tree
mkdir "$tree"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard | xargs -0 tar -cf - --) |
  tar -xf - -C "$tree"
# The native preset as on a machine without GoogleTest.
sed -i 's|"cacheVariables": {"CMAKE_BUILD_TYPE": "RelWithDebInfo"}|"cacheVariables": {"CMAKE_BUILD_TYPE": "RelWithDebInfo", "VATIX_GOOGLETEST_DIR": "'"$work"'/no-googletest"}|' \
  "$tree/CMakePresets.json"
grep -q no-googletest "$tree/CMakePresets.json" || fail "could not point the preset at a missing GoogleTest"

(cd "$work" && "$tree/tools/example" >"$work/out" 2>"$work/err")
expect_eq "$?" 0 "tools/example without GoogleTest: exit code"
progress=$(cat "$work/err")
expect_contains "$progress" "tools/example: configuring" "it says that it configures"
expect_contains "$progress" "GoogleTest is missing: configuring without the tests" \
  "it says that it builds without the tests"
expect_contains "$progress" "tools/example: building" "it says that it builds"
saying=$(tr -d '\r' <"$work/out")
[ -n "$saying" ] || fail "no saying on standard output"
# Each line shown is the start of a saying of the file, an attribution line
# or blank.
while IFS= read -r line; do
  [ -z "$line" ] && continue
  text=${line#"${line%%[![:space:]]*}"}
  text=${text#-- }
  grep -qF -- "$text" "$tree/examples/sayings.txt" || fail "not from the example file: $line"
done <<<"$saying"

finish
