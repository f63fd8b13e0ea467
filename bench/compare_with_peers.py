#!/usr/bin/env python3
"""A pick against its peers, as whole processes side by side in one run.

- A pick (/N:0, nothing recorded) against `wc -l` on files of 131072 lines,
  once for each scan path this processor runs (the environment variable
  VATIX_SCAN_PATH names it), swept over line lengths: the lines of a file
  are from about 7/8 of a length to the length long (40 bytes: about 4.3 MiB;
  600 bytes: about 70 MiB), so every line is indexed, the whole file is read, and the
  short lines show the cost of each line. The files are, in turn: ASCII;
  UTF-8 with a non-ASCII letter in every eighth line; UTF-8 that is mostly
  Cyrillic and Greek; UTF-16LE with its byte-order mark; Windows-1252 with
  accented letters and CR LF, its encoding detected (no /CP).
- The fixed cost of a run: a pick from a 5-line file against `wc -l`.
- A recorded pick from 15,000 sayings (2 MB, the store on disk) against
  `fortune` picking from its own collection, and against `shuf -n 1` on the
  same file.
- A recorded pick from fortune's own folder as it lies (its collections
  read in place) against `fortune` picking from the same folder; the first
  use, which converts every collection into the cache, timed apart.
- The peak resident size of a pick from a 5-line file and from a 64 MiB one.

Each comparison alternates the two programs and prints the medians and the
median of the ratios of the pairs: the machine may be busy, but a ratio
holds.

Usage: bench/compare_with_peers.py [path/to/vatix] [pairs] [lengths]
  (default build/native/vatix, 11 pairs, the lengths 40,75,150,300,600;
  the pick from 15,000 sayings and the 5-line file use three times as many
  pairs)
"""
import os
import random
import shutil
import statistics
import sys
import tempfile
import time

LINES = 131072
LENGTHS = (40, 75, 150, 300, 600)

LATIN = ("sagesse patience chemin lumière jardin rivière montagne silence parole "
         "temps ami fortune courage espoir mémoire étoile café élève forêt hiver").split()
PLAIN = [w for w in LATIN if w.isascii()]
CYRILLIC = "тише едешь дальше будешь слово серебро молчание золото утро вечера мудренее".split()
GREEK = "γνῶθι σεαυτόν μηδὲν ἄγαν πάντα ῥεῖ ἀρχὴ ἥμισυ παντός καιρὸν γνῶθι".split()


def saying(rng, words, size, encode, slack=40):
    """A saying of words that takes from size - slack to size bytes encoded,
    as near as its words allow: a few are tried for the last place."""
    text = rng.choice(words)
    tries = 0
    while len(encode(text + ".")) < size - slack and tries < 20:
        longer = text + " " + rng.choice(words)
        if len(encode(longer + ".")) <= size:
            text = longer
        else:
            tries += 1
    return text + "."


def build(path, encoding, choose, terminator, length, mark=b""):
    """LINES sayings from about 7/8 of length to length bytes long,
    terminator included."""
    rng = random.Random(7)
    encode = lambda s: s.encode(encoding)
    lowest = length - length // 8
    with open(path, "wb") as out:
        out.write(mark)
        for i in range(LINES):
            size = rng.randint(lowest, length) - len(encode(terminator))
            out.write(encode(saying(rng, choose(i), size, encode, 6) + terminator))
    return path


def scan_paths():
    """The scan paths this processor runs, widest last."""
    flags = ""
    try:
        with open("/proc/cpuinfo") as info:
            flags = next((l for l in info if l.startswith("flags")), "").split()
    except OSError:
        pass
    paths = ["word"]
    if "sse2" in flags:
        paths.append("sse2")
    if "avx2" in flags:
        paths.append("avx2")
    return paths


class Runner:
    def __init__(self, state, cache):
        self.env = dict(os.environ, XDG_STATE_HOME=state, XDG_CACHE_HOME=cache)

    def run(self, argv, extra=None):
        """Wall and CPU seconds of one run, its output thrown away."""
        env = dict(self.env, **(extra or {}))
        null = os.open(os.devnull, os.O_WRONLY)
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, env, file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
        os.close(null)
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"failed: {' '.join(argv)}")
        return wall, usage.ru_utime + usage.ru_stime

    def compare(self, a, b, count, extra=None):
        """Medians of a and b and of the ratios a/b, wall and CPU, alternating."""
        self.run(a, extra), self.run(b)  # warm the page cache and the libraries
        rows = []
        for _ in range(count):
            x, y = self.run(a, extra), self.run(b)
            rows.append((x[0], y[0], x[1], y[1]))
        med = lambda k: statistics.median(r[k] for r in rows)
        ratio = lambda i, j: statistics.median(r[i] / max(r[j], 1e-6) for r in rows)
        return med(0), med(1), ratio(0, 1), med(2), med(3), ratio(2, 3)

    def peak_kib(self, argv):
        """Peak resident size of a run, from time(1): the count of a child
        started from here would begin at this program's own size."""
        timer = "/usr/bin/time"
        if not os.access(timer, os.X_OK):
            return "unknown (no /usr/bin/time, Debian package time)"
        read, write = os.pipe()
        null = os.open(os.devnull, os.O_WRONLY)
        argv = [timer, "-f", "%M", *argv]
        pid = os.posix_spawn(timer, argv, self.env,
                             file_actions=[(os.POSIX_SPAWN_DUP2, null, 1),
                                           (os.POSIX_SPAWN_DUP2, write, 2)])
        os.close(write)
        with os.fdopen(read) as report:
            lines = report.read().split()
        os.waitpid(pid, 0)
        os.close(null)
        return f"{lines[-1]} KiB"


def main():
    vatix = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else "build/native/vatix")
    pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    lengths = [int(n) for n in sys.argv[3].split(",")] if len(sys.argv) > 3 else LENGTHS
    if not os.access(vatix, os.X_OK):
        sys.exit(f"no host program at {vatix}: build it first (cmake --build --preset native)")
    # Files on the ordinary disk, not in memory: the store is written there too.
    with tempfile.TemporaryDirectory(dir=os.environ.get("TMPDIR", "/var/tmp")) as folder:
        compare_all(vatix, pairs, folder, lengths)


KINDS = [
    # label, encoding, words of line i, terminator, mark
    ("ASCII", "ascii", lambda i: PLAIN, "\n", b""),
    ("UTF-8, 1 line in 8", "utf-8", lambda i: LATIN if i % 8 == 0 else PLAIN, "\n", b""),
    ("UTF-8, Cyrillic+Greek", "utf-8", lambda i: CYRILLIC if i % 2 else GREEK, "\n", b""),
    ("UTF-16LE with mark", "utf-16-le", lambda i: LATIN, "\r\n", b"\xff\xfe"),
    ("Windows-1252, CR LF", "cp1252", lambda i: LATIN, "\r\n", b""),
]


def processor():
    """The processor's model and its vector extensions, from /proc/cpuinfo."""
    model, flags = "unknown processor", []
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                key, _, value = line.partition(":")
                if key.strip() == "model name" and model == "unknown processor":
                    model = value.strip()
                elif key.strip() == "flags" and not flags:
                    flags = value.split()
    except OSError:
        pass
    vector = [f for f in flags if f.startswith(("sse", "ssse", "avx"))]
    return f"{model}; {' '.join(vector) or 'no vector extensions listed'}"


def compare_all(vatix, pairs, folder, lengths):
    print(processor())
    runner = Runner(f"{folder}/state", f"{folder}/cache")
    wc = shutil.which("wc")
    print(f"pick (/N:0, nothing recorded) against wc -l, {LINES} lines, "
          f"medians of {pairs} alternating pairs")
    print(f"{'path':5} {'file':24} {'bytes':>5} {'pick ms':>8} {'wc ms':>8} {'ratio':>6}   "
          f"{'pick cpu':>8} {'wc cpu':>7} {'ratio':>6}")
    largest = None
    for length in lengths:
        files = [(label, build(f"{folder}/{length}-{n}.txt", encoding, choose, terminator,
                               length, mark))
                 for n, (label, encoding, choose, terminator, mark) in enumerate(KINDS)]
        for path in reversed(scan_paths()):
            for label, name in files:
                w1, w2, wr, c1, c2, cr = runner.compare([vatix, "/N:0", name], [wc, "-l", name],
                                                        pairs, {"VATIX_SCAN_PATH": path})
                print(f"{path:5} {label:24} {length:5} {w1*1e3:8.1f} {w2*1e3:8.1f} {wr:6.2f}   "
                      f"{c1*1e3:8.1f} {c2*1e3:7.1f} {cr:6.2f}")
        # The largest ASCII file is kept for the peak resident size.
        for _, name in files[1:] + ([("", largest)] if largest else []):
            os.remove(name)
        largest = files[0][1]

    count = pairs * 3
    five = f"{folder}/five.txt"
    with open(five, "w") as out:
        out.write("one\ntwo\nthree\nfour\nfive\n")
    w1, w2, wr, c1, c2, cr = runner.compare([vatix, "/N:0", five], [wc, "-l", five], count)
    print(f"\nfixed cost, a 5-line file against wc -l, medians of {count} alternating pairs: "
          f"wall {w1*1e3:.2f} ms against {w2*1e3:.2f} ms, ratio {wr:.2f}; "
          f"cpu {c1*1e3:.2f} ms against {c2*1e3:.2f} ms, ratio {cr:.2f}")

    print()
    rng = random.Random(15)
    sayings = f"{folder}/sayings.txt"
    with open(sayings, "w", encoding="utf-8") as out:
        for _ in range(15000):
            out.write(saying(rng, LATIN, rng.randint(120, 220), lambda s: s.encode()) + "\n")
    print(f"recorded pick from 15,000 sayings ({os.path.getsize(sayings):,} bytes, store on disk), "
          f"medians of {count} alternating pairs")
    fortune = shutil.which("fortune") or shutil.which("fortune", path="/usr/games")
    peers = [("fortune (its own collection)", [fortune] if fortune else None),
             ("shuf -n 1 (the same file)", [shutil.which("shuf"), "-n", "1", sayings])]
    for label, peer in peers:
        if not peer or not peer[0]:
            print(f"  {label}: not installed")
            continue
        w1, w2, wr, c1, c2, cr = runner.compare([vatix, sayings], peer, count)
        print(f"  against {label}: wall {w1*1e3:.2f} ms against {w2*1e3:.2f} ms, ratio {wr:.2f}; "
              f"cpu {c1*1e3:.2f} ms against {c2*1e3:.2f} ms, ratio {cr:.2f}")

    print()
    compare_fortune_folder(vatix, runner, fortune, count, folder)

    print()
    for name in (five, largest):
        size = os.path.getsize(name)
        print(f"peak resident size, {os.path.basename(name)} ({size:,} bytes): "
              f"{runner.peak_kib([vatix, '/N:0', name])}")


def compare_fortune_folder(vatix, runner, fortune, count, folder):
    collections = "/usr/share/games/fortunes"
    if not fortune or not os.path.isdir(collections):
        print(f"pick from {collections} as it lies: fortune or its collections not installed")
        return
    firsts = []
    for k in range(5):
        # A cache of its own each time: every collection converted anew.
        firsts.append(runner.run([vatix, collections], {"XDG_CACHE_HOME": f"{folder}/first{k}"})[0])
    print(f"pick from {collections} as it lies: first use (every collection converted), "
          f"median of 5: {statistics.median(firsts)*1e3:.1f} ms")
    w1, w2, wr, c1, c2, cr = runner.compare([vatix, collections], [fortune, collections], count)
    print(f"  after first use, against fortune {collections}, medians of {count} alternating "
          f"pairs: wall {w1*1e3:.2f} ms against {w2*1e3:.2f} ms, ratio {wr:.2f}; "
          f"cpu {c1*1e3:.2f} ms against {c2*1e3:.2f} ms, ratio {cr:.2f}")


if __name__ == "__main__":
    main()
