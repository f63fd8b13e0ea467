#!/usr/bin/env bash
# A pick against `wc -l` on the same 64 MiB files of 131072 lines, and a
# recorded pick from 15,000 sayings against `fortune` picking from its own
# collection, as whole processes side by side in one run. Each comparison
# alternates the two programs and prints medians and the median of the
# ratios of each pair: the machine may be busy, but a ratio holds.
#
# Every line of the large files is between 424 and 600 bytes long, so every
# line is indexed and the whole file is read. They are, in turn: ASCII;
# UTF-8 with a non-ASCII letter in every eighth line; UTF-8 that is mostly
# Cyrillic and Greek; UTF-16LE with its byte-order mark; Windows-1252 with
# accented letters (picked with /CP:1252). Peak resident sizes are reported
# for a 5-line file and for the first 64 MiB file.
#
# Usage: bench/compare-wc.sh [path/to/vatix] [pairs]
#   (default build/native/vatix, 11 pairs; the fortune comparison uses three
#   times as many)
set -euo pipefail

vatix=$(realpath "${1:-build/native/vatix}")
pairs=${2:-11}
if [[ ! -x $vatix ]]; then
  echo "no host program at $vatix: build it first (cmake --build build/native)" >&2
  exit 1
fi

# Files on the ordinary disk, not in memory: the store is written there too.
folder=$(mktemp -d -p "${TMPDIR:-/var/tmp}")
trap 'rm -rf "$folder"' EXIT

python3 - "$vatix" "$pairs" "$folder" <<'PY'
import os, random, shutil, statistics, sys, time

vatix, pairs, folder = sys.argv[1], int(sys.argv[2]), sys.argv[3]
LINES, TARGET = 131072, 64 << 20

latin = ("sagesse patience chemin lumière jardin rivière montagne silence parole "
         "temps ami fortune courage espoir mémoire étoile café élève forêt hiver").split()
plain = [w for w in latin if w.isascii()]
cyrillic = "тише едешь дальше будешь слово серебро молчание золото утро вечера мудренее".split()
greek = "γνῶθι σεαυτόν μηδὲν ἄγαν πάντα ῥεῖ ἀρχὴ ἥμισυ παντός καιρὸν γνῶθι".split()

def line(rng, words, size, encode):
    """A saying of words that takes from size - 40 to size bytes encoded."""
    text = ""
    while len(encode(text)) < size - 40:
        text += rng.choice(words) + " "
    return text.rstrip() + "."

def build(path, encoding, choose, terminator, mark=b""):
    rng = random.Random(7)
    encode = lambda s: s.encode(encoding)
    with open(path, "wb") as out:
        out.write(mark)
        for i in range(LINES):
            size = rng.randint(424, 600) - len(encode(terminator))
            out.write(encode(line(rng, choose(i), size, encode) + terminator))
    return path

files = [
    ("ASCII", build(f"{folder}/ascii.txt", "ascii", lambda i: plain, "\n"), []),
    ("UTF-8, 1 line in 8", build(f"{folder}/utf8.txt", "utf-8",
                                 lambda i: latin if i % 8 == 0 else plain, "\n"), []),
    ("UTF-8, Cyrillic+Greek", build(f"{folder}/utf8-nonascii.txt", "utf-8",
                                    lambda i: cyrillic if i % 2 else greek, "\n"), []),
    ("UTF-16LE with mark", build(f"{folder}/utf16.txt", "utf-16-le",
                                 lambda i: latin, "\r\n", b"\xff\xfe"), []),
    ("Windows-1252", build(f"{folder}/cp1252.txt", "cp1252", lambda i: latin, "\r\n"),
     ["/CP:1252"]),
]

# 15,000 sayings of some 170 bytes, 2.5 MB.
rng = random.Random(15)
with open(f"{folder}/sayings.txt", "w", encoding="utf-8") as out:
    for i in range(15000):
        out.write(line(rng, latin, rng.randint(120, 220), lambda s: s.encode()) + "\n")
with open(f"{folder}/five.txt", "w") as out:
    out.write("one\ntwo\nthree\nfour\nfive\n")

state = f"{folder}/state"
env = dict(os.environ, XDG_STATE_HOME=state)

def run(argv):
    """Wall and CPU seconds of one run."""
    null = os.open(os.devnull, os.O_WRONLY)
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, env, file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    os.close(null)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(argv)}")
    return wall, usage.ru_utime + usage.ru_stime

def compare(a, b, count):
    """Medians of a and b and of the ratios a/b, wall and CPU, alternating."""
    run(a), run(b)  # warm the page cache and the libraries
    rows = []
    for _ in range(count):
        x, y = run(a), run(b)
        rows.append((x[0], y[0], x[1], y[1]))
    med = lambda k: statistics.median(r[k] for r in rows)
    ratio = lambda i, j: statistics.median(r[i] / max(r[j], 1e-6) for r in rows)
    return med(0), med(1), ratio(0, 1), med(2), med(3), ratio(2, 3)

wc = shutil.which("wc")
print(f"pick (/N:0, nothing recorded) against wc -l, 64 MiB, {LINES} lines, "
      f"medians of {pairs} alternating pairs")
print(f"{'file':24} {'pick ms':>8} {'wc ms':>8} {'ratio':>6}   {'pick cpu':>8} {'wc cpu':>7} {'ratio':>6}")
for label, path, switches in files:
    w1, w2, wr, c1, c2, cr = compare([vatix, "/N:0", *switches, path], [wc, "-l", path], pairs)
    print(f"{label:24} {w1*1e3:8.1f} {w2*1e3:8.1f} {wr:6.2f}   {c1*1e3:8.1f} {c2*1e3:7.1f} {cr:6.2f}")

print()
fortune = shutil.which("fortune") or ("/usr/games/fortune" if os.access("/usr/games/fortune", os.X_OK) else None)
if fortune:
    n = pairs * 3
    w1, w2, wr, c1, c2, cr = compare([vatix, f"{folder}/sayings.txt"], [fortune], n)
    print(f"recorded pick from 15,000 sayings (2.5 MB, store on disk) against fortune, "
          f"medians of {n} alternating pairs")
    print(f"  wall: {w1*1e3:.1f} ms against {w2*1e3:.1f} ms, ratio {wr:.2f}")
    print(f"  cpu:  {c1*1e3:.1f} ms against {c2*1e3:.1f} ms, ratio {cr:.2f}")
else:
    print("fortune is not installed: no comparison with it")

PY

# Peak resident sizes come from time(1): a spawned child's own count starts
# from its parent's size.
if [[ -x /usr/bin/time ]]; then
  echo
  for file in five.txt ascii.txt; do
    peak=$(XDG_STATE_HOME=$folder/state /usr/bin/time -f %M "$vatix" /N:0 "$folder/$file" 2>&1 >/dev/null | tail -n 1)
    echo "peak resident size, $file ($(du -h "$folder/$file" | cut -f1)): $peak KiB"
  done
else
  echo "no /usr/bin/time (Debian package time): no peak resident sizes"
fi
