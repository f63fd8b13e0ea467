#!/usr/bin/env python3
"""A pick against its peers, as whole processes side by side in one run.

- A pick (/N:0, nothing recorded) against `wc -l` on 64 MiB files of 131072
  lines, once for each scan path this processor runs (the environment
  variable VATIX_SCAN_PATH names it). Every line is between 424 and 600
  bytes long, so every line is indexed and the whole file is read. The files
  are, in turn: ASCII; UTF-8 with a non-ASCII letter in every eighth line;
  UTF-8 that is mostly Cyrillic and Greek; UTF-16LE with its byte-order mark;
  Windows-1252 with accented letters (picked with /CP:1252).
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

Usage: bench/compare_with_peers.py [path/to/vatix] [pairs]
  (default build/native/vatix, 11 pairs; the pick from 15,000 sayings uses
  three times as many)
"""
import os
import random
import shutil
import statistics
import sys
import tempfile
import time

LINES, TARGET = 131072, 64 << 20

LATIN = ("sagesse patience chemin lumière jardin rivière montagne silence parole "
         "temps ami fortune courage espoir mémoire étoile café élève forêt hiver").split()
PLAIN = [w for w in LATIN if w.isascii()]
CYRILLIC = "тише едешь дальше будешь слово серебро молчание золото утро вечера мудренее".split()
GREEK = "γνῶθι σεαυτόν μηδὲν ἄγαν πάντα ῥεῖ ἀρχὴ ἥμισυ παντός καιρὸν γνῶθι".split()


def saying(rng, words, size, encode):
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
            out.write(encode(saying(rng, choose(i), size, encode) + terminator))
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
    if not os.access(vatix, os.X_OK):
        sys.exit(f"no host program at {vatix}: build it first (cmake --build --preset native)")
    # Files on the ordinary disk, not in memory: the store is written there too.
    with tempfile.TemporaryDirectory(dir=os.environ.get("TMPDIR", "/var/tmp")) as folder:
        compare_all(vatix, pairs, folder)


def compare_all(vatix, pairs, folder):
    files = [
        ("ASCII", build(f"{folder}/ascii.txt", "ascii", lambda i: PLAIN, "\n"), []),
        ("UTF-8, 1 line in 8", build(f"{folder}/utf8.txt", "utf-8",
                                     lambda i: LATIN if i % 8 == 0 else PLAIN, "\n"), []),
        ("UTF-8, Cyrillic+Greek", build(f"{folder}/utf8-nonascii.txt", "utf-8",
                                        lambda i: CYRILLIC if i % 2 else GREEK, "\n"), []),
        ("UTF-16LE with mark", build(f"{folder}/utf16.txt", "utf-16-le",
                                     lambda i: LATIN, "\r\n", b"\xff\xfe"), []),
        ("Windows-1252", build(f"{folder}/cp1252.txt", "cp1252", lambda i: LATIN, "\r\n"),
         ["/CP:1252"]),
    ]
    rng = random.Random(15)
    sayings = f"{folder}/sayings.txt"
    with open(sayings, "w", encoding="utf-8") as out:
        for _ in range(15000):
            out.write(saying(rng, LATIN, rng.randint(120, 220), lambda s: s.encode()) + "\n")
    five = f"{folder}/five.txt"
    with open(five, "w") as out:
        out.write("one\ntwo\nthree\nfour\nfive\n")

    runner = Runner(f"{folder}/state", f"{folder}/cache")
    wc = shutil.which("wc")
    print(f"pick (/N:0, nothing recorded) against wc -l, 64 MiB, {LINES} lines, "
          f"medians of {pairs} alternating pairs")
    print(f"{'path':5} {'file':24} {'pick ms':>8} {'wc ms':>8} {'ratio':>6}   "
          f"{'pick cpu':>8} {'wc cpu':>7} {'ratio':>6}")
    for path in reversed(scan_paths()):
        for label, name, switches in files:
            w1, w2, wr, c1, c2, cr = runner.compare([vatix, "/N:0", *switches, name],
                                                    [wc, "-l", name], pairs,
                                                    {"VATIX_SCAN_PATH": path})
            print(f"{path:5} {label:24} {w1*1e3:8.1f} {w2*1e3:8.1f} {wr:6.2f}   "
                  f"{c1*1e3:8.1f} {c2*1e3:7.1f} {cr:6.2f}")

    print()
    count = pairs * 3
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
    for name in (five, files[0][1]):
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
