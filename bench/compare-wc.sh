#!/usr/bin/env bash
# Times the host program against `wc -l` on the same generated sayings
# files (1 MiB and 64 MiB, in 1252, UTF-8 and UTF-16), best of three runs.
# Their lines are short, so a pick stops reading after 131072 lines (about
# 6 MiB) while wc reads everything.
# Usage: bench/compare-wc.sh [path/to/vatix]   (default build/native/vatix)
set -euo pipefail

vatix=${1:-build/native/vatix}
if [[ ! -x $vatix ]]; then
  echo "no host program at $vatix: build it first (cmake --build build/native)" >&2
  exit 1
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export XDG_STATE_HOME=$folder

# Writes a file of about $2 MiB of sayings in encoding $1.
make_file() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
encoding, mib, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
saying = "Ce qui est fait n'est plus à faire, numéro {}.\r\n"
with open(path, "wb") as out:
    if encoding == "utf-16-le":
        out.write(b"\xff\xfe")
    written, i = 0, 0
    while written < mib << 20:
        data = saying.format(i).encode(encoding)
        out.write(data)
        written += len(data)
        i += 1
PY
}

# Best wall-clock seconds of three runs of the command.
best_of_three() {
  local best=
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null
    end=$(date +%s.%N)
    best=$(echo "$end - $start" | bc | awk -v b="$best" '{ if (b == "" || $1 < b) print $1; else print b }')
  done
  echo "$best"
}

printf '%-10s %6s %12s %12s\n' encoding MiB vatix "wc -l"
for encoding in cp1252 utf-8 utf-16-le; do
  for mib in 1 64; do
    file=$folder/sayings-$encoding-$mib.txt
    make_file "$encoding" "$mib" "$file"
    printf '%-10s %6s %11ss %11ss\n' "$encoding" "$mib" \
      "$(best_of_three "$vatix" /N:0 "$file")" "$(best_of_three wc -l "$file")"
  done
done
