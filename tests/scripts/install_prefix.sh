#!/usr/bin/env bash
# cmake --install into a scratch prefix: the installed vatix runs from any
# folder and, moved elsewhere, still finds the plugin relative to itself;
# the man page renders; the completions work.
. "$(dirname "$0")/lib/host.sh" "$@"

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$work/install.log")"

for file in bin/vatix lib/vatix/libVatix.so share/man/man1/vatix.1.gz \
  share/bash-completion/completions/vatix share/zsh/vendor-completions/_vatix \
  share/doc/vatix/sayings.txt share/doc/vatix/copyright share/vatix/sayings.txt; do
  [ -f "$work/prefix/$file" ] || fail "not installed: $file"
done

runpath() { readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p'; }
# The program needs no library but the C library: a run path would only
# have the loader search its folders for that.
expect_eq "$(runpath "$work/prefix/bin/vatix")" '' "the program's RUNPATH"
for library in "$work"/prefix/lib/vatix/*.so; do
  expect_lacks "$(runpath "$library")" "$build" "no build folder in the RUNPATH of $library"
done
# An empty entry would make the loader look in the current folder.
for binary in "$work"/prefix/bin/vatix "$work"/prefix/lib/vatix/*.so "$build"/vatix "$build"/*.so; do
  expect_eq "$(runpath "$binary" | grep -cE '^:|::|:$')" 0 "no empty entry in the RUNPATH of $binary"
done

# The installed tree moved away from where it was installed, run from
# another folder: the plugin comes from the moved tree.
mv "$work/prefix" "$work/moved"
mkdir "$work/elsewhere"
installed=$work/moved/bin/vatix
first_saying=$(head -1 "$source_dir/examples/sayings.txt")
(cd "$work/elsewhere" && LD_DEBUG=files "$installed" /NC '/#:0' ../moved/share/doc/vatix/sayings.txt \
  >"$work/out" 2>"$work/loads")
expect_eq "$?" 0 "the moved vatix, run from another folder: exit code"
expect_eq "$(tr -d '\r' <"$work/out")" "$first_saying" "the moved vatix shows the first saying"
loaded=$(sed -n 's/.*calling init: \(.*lib\(Vatix\|TakeCmd\)\.so\)$/\1/p' "$work/loads" | sort -u)
expect_eq "$loaded" "$work/moved/bin/../lib/vatix/libVatix.so" "the plugin is loaded from the moved tree"

expect_contains "$(cd "$work/elsewhere" && "$installed" --version)" "$vatix_version" \
  "the moved vatix tells its version"

# A bare vatix, the user having no collection of their own, picks from the
# example collection installed beside it.
(cd "$work/elsewhere" && "$installed" --no-conversion --tab-size=0 >"$work/out" 2>"$work/err")
expect_eq "$?" 0 "a bare installed vatix: exit code"
expect_eq "$(cat "$work/err")" "" "a bare installed vatix: no message"
shown=$(tr -d '\r' <"$work/out")
[ -n "$shown" ] && tr -d '\r' <"$source_dir/examples/sayings.txt" | grep -qxF -- "$shown" ||
  fail "a bare installed vatix shows a saying of the example collection, not: $shown"

# Without the plugin: a message that names every place looked at.
rm "$work/moved/lib/vatix/libVatix.so"
"$installed" "$work/elsewhere" >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "no plugin: exit code"
expect_eq "$(cat "$work/out")" "" "no plugin: nothing on standard output"
expect_eq "$(cat "$work/err")" "vatix: cannot find the plugin; looked for \"$work/moved/bin/libVatix.so\", \"$work/moved/bin/../lib/vatix/libVatix.so\" (the environment variable VATIX_PLUGIN may name it)" \
  "no plugin: where it looked"

# The man page renders without a warning and covers the switches, the host's
# options and the history.
man_page=$work/moved/share/man/man1/vatix.1.gz
warnings=$(gzip -dc "$man_page" | groff -ww -man -z 2>&1)
expect_eq "$warnings" "" "groff finds nothing to warn about in the man page"
# Wide enough that no paragraph is broken or justified.
MANWIDTH=1000 man --warnings -l "$man_page" >"$work/man.txt" 2>"$work/man.err"
expect_eq "$(cat "$work/man.err")" "" "man -l renders without a warning"
rendered=$(tr -s ' ' <"$work/man.txt")
for topic in "VATIX(1)" /B /H /LF /NB /NC /Q /N:n /T:size /W:width /CP:codepage /#:line /?? \
  "-c line" "-b file" " -i " " -U " " -8 " "--version" "--history [file]" "--forget file" \
  "--forget-all" "--from-fortune file..." "EXIT STATUS" "registry.reg" "fewer than five lines" \
  "minus 4" OPENQUOTE CLOSEQUOTE OPENSQUOTE CLOSESQUOTE APOSTROPHE DOUBLEPRIME "'OKINA" \
  "8191 characters" "131072" "-B, --biased" "-H, --hide-attribution" "--blank-line" "--no-bom" \
  "--no-conversion" "-q, --quotes" "-n, --avoid=n" "-t, --tab-size=size" "-w, --width=width" \
  "--code-page=codepage" "-l, --line=line" "Folders and the default collection" \
  "~/.local/share/vatix/" "/usr/share/vatix/"; do
  expect_contains "$rendered" "$topic" "the man page mentions $topic"
done

# bash completion: switches in either letter case, the host's options.
completions() {
  bash -c '. "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _vatix
    printf "%s\n" "${COMPREPLY[@]}"' - "$work/moved/share/bash-completion/completions/vatix" "$@"
}
expect_eq "$(completions vatix /n)" $'/NB\n/NC\n/N:' "bash: /n completes to the /N switches"
expect_eq "$(completions vatix --f)" $'--files\n--forget\n--forget-all\n--from-fortune' \
  "bash: --f completes to the options"
expect_eq "$(completions vatix --wi)" "--width=" "bash: --wi completes to the option and its ="
expect_eq "$(cd "$work/moved/share/doc" && completions vatix -b vat)" "vatix" \
  "bash: -b completes a file name"

if command -v zsh >/dev/null; then
  registered=$(zsh -f -c 'fpath=("$1" $fpath); autoload -U compinit; compinit -u -d "$2"
    print -r -- $_comps[vatix]' - "$work/moved/share/zsh/vendor-completions" "$work/zcompdump")
  expect_eq "$registered" "_vatix" "zsh: the completion is found for vatix"
fi

finish
