#!/usr/bin/env bash
# cpack -G DEB from the Linux build: a package vatix of the version in
# abi/version.h, with its dependencies, holding the stripped program and
# libraries and everything an installation carries; unpacked anywhere, the
# program runs.
. "$(dirname "$0")/lib/host.sh" "$@"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  fail "cpack failed: $(cat "$work/cpack.log")"
package=$work/out/vatix_${vatix_version}_amd64.deb
[ -f "$package" ] || fail "no package $(basename "$package") among: $(ls "$work/out")"

expect_eq "$(dpkg-deb -f "$package" Package)" "vatix" "package name"
expect_eq "$(dpkg-deb -f "$package" Version)" "$vatix_version" "package version"
expect_contains "$(dpkg-deb -f "$package" Maintainer)" "<" "a maintainer with an address"
expect_contains "$(dpkg-deb -f "$package" Description)" "Take Command" "a description"
# The C++ runtime is linked into the programs, so the C library is all they
# need; the sanitizers' build links their runtimes and the shared one.
depends=$(dpkg-deb -f "$package" Depends)
expect_contains "$depends" libc6 "depends on libc6"
if ! grep -q '^VATIX_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  expect_lacks "$depends" libstdc++ "needs no shared C++ runtime"
fi

files=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ {print $NF}' | sort)
expected=$(sort <<'EOF'
./usr/bin/vatix
./usr/lib/vatix/libVatix.so
./usr/share/bash-completion/completions/vatix
./usr/share/doc/vatix/changelog.gz
./usr/share/doc/vatix/copyright
./usr/share/doc/vatix/sayings.txt
./usr/share/man/man1/vatix.1.gz
./usr/share/vatix/sayings.txt
./usr/share/zsh/vendor-completions/_vatix
EOF
)
expect_eq "$files" "$expected" "the package's files"

# Installing it leaves the dynamic loader alone: its libraries are private.
expect_eq "$(dpkg-deb --ctrl-tarfile "$package" | tar -t | sed 's|^\./||' | grep -v '^$' | sort)" \
  $'control\nmd5sums' "the package's control files: no maintainer scripts"
changelog_version=$(dpkg-deb --fsys-tarfile "$package" | tar -xO ./usr/share/doc/vatix/changelog.gz |
  gzip -dc | sed -n '1s/^vatix (\(.*\)) .*/\1/p')
expect_eq "$changelog_version" "$vatix_version" "the changelog's newest entry is this version"
if command -v lintian >/dev/null; then
  # Root or not, lintian's verdict is the same; its warning about root is not.
  lintian --fail-on error "$package" >"$work/lintian.log" 2>&1 ||
    fail "lintian finds errors: $(cat "$work/lintian.log")"
  for tag in extended-description-line-too-long maintscript-calls-ldconfig; do
    expect_lacks "$(cat "$work/lintian.log")" "$tag" "lintian: no $tag"
  done
else
  echo "lintian is not installed: the package is not checked with it"
fi

# Debian's zsh loads completions from the package's folder, not from
# site-functions, which it leaves to the administrator.
if command -v zsh >/dev/null; then
  zsh_folder=$(dirname "$(grep '/_vatix$' <<<"$files")")
  expect_contains " $(zsh -f -c 'print -r -- $fpath') " " ${zsh_folder#.} " \
    "the zsh completion lies in a folder of zsh's own fpath"
else
  echo "zsh is not installed: its search path is not checked"
fi

dpkg-deb -x "$package" "$work/root"
for binary in usr/bin/vatix usr/lib/vatix/libVatix.so; do
  expect_lacks "$(readelf -S "$work/root/$binary")" ".debug_" "$binary is stripped"
done
first_saying=$(head -1 "$source_dir/examples/sayings.txt")
out=$(cd "$work" && root/usr/bin/vatix /NC '/#:0' root/usr/share/doc/vatix/sayings.txt)
expect_eq "$(tr -d '\r' <<<"$out")" "$first_saying" "the unpacked program shows the first saying"

finish
