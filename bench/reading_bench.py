#!/usr/bin/env python3
"""The reading commands of tarvelomindax-db on 152, 10,000 and 99,999 species.

    bench/reading_bench.py BUILD_DIR WORK_DIR [--runs N]

BUILD_DIR is a benchmark build (tarvelomindax-db and bench/tarvelo_make_source);
WORK_DIR is made and filled with the three databases and a SQLite file. Every
figure is the median of N runs (5), the commands taking turns run by run:

- time of `query` (durability class 1 or 2) beside the sqlite3 command-line
  tool answering the same question over the same rows (exported from the
  database, one row per species and one per durability class, with an index
  on the class), both writing their answer to /dev/null;
- time of `compare` of two species and `sheet` of one, by number;
- peak memory (maximum resident set, GNU time) of query, like, compare and sheet;
- peak memory of check and export at 10,000 and 99,999 species;
- bytes each command writes (strace: every write to a descriptor other than
  standard output and error), and whether TMPDIR is still empty after it.
"""
import argparse
import os
import re
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

SIZES = [152, 10000, 99999]
DURABLE = ["--eigenschap", "Duurzaamheidsklasse=1,2"]


def commands(db):
    return {
        "query": ["query", db] + DURABLE,
        "like": ["like", db, "7"],
        "compare": ["compare", db, "7", "8"],
        "sheet": ["sheet", db, "7"],
    }


def make_databases(build, work, source_data):
    tool = os.path.join(build, "tarvelomindax-db")
    maker = os.path.join(build, "bench", "tarvelo_make_source")
    dbs = {}
    for n in SIZES:
        db = os.path.join(work, f"db{n}")
        if not os.path.exists(os.path.join(db, "houtnaam.dta")):
            os.makedirs(db, exist_ok=True)
            src = source_data
            if n != 152:
                src = os.path.join(work, f"src{n}")
                shutil.rmtree(src, ignore_errors=True)
                subprocess.run([maker, source_data, src, str(n)], check=True, stdout=subprocess.DEVNULL)
            subprocess.run([tool, "import", db, src], check=True)
        dbs[n] = db
    return tool, dbs


# One row per species and one per durability class it has, from the export.
def make_sqlite(tool, db, work):
    path = os.path.join(work, "species.sqlite")
    if os.path.exists(path):
        return path
    export = os.path.join(work, "export99999")
    shutil.rmtree(export, ignore_errors=True)
    subprocess.run([tool, "export", db, export], check=True)
    species, classes = [], []
    number = name = None
    with open(os.path.join(export, "soorten.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("nummer: "):
                number = int(line[8:])
            elif line.startswith("handelsnaam: "):
                name = line[13:]
                species.append((number, name))
            elif line.startswith("Duurzaamheidsklasse: "):
                for value in line[21:].split(" | "):
                    classes.append((number, int(value)))
    con = sqlite3.connect(path)
    con.executescript("create table soort(nummer integer primary key, handelsnaam text);"
                      "create table duurzaamheid(nummer integer, klasse integer);")
    con.executemany("insert into soort values (?, ?)", species)
    con.executemany("insert into duurzaamheid values (?, ?)", classes)
    con.executescript("create index duurzaamheid_klasse on duurzaamheid(klasse);")
    con.commit()
    con.close()
    return path


SQLITE_QUERY = ("select s.nummer, s.handelsnaam from soort s where s.nummer in "
                "(select nummer from duurzaamheid where klasse in (1, 2)) order by s.handelsnaam;")


# Wall time in ms of one run, output to /dev/null.
def run_once(argv, env):
    start = time.perf_counter()
    with open(os.devnull, "wb") as null:
        code = subprocess.run(argv, stdout=null, stderr=subprocess.DEVNULL, env=env).returncode
    elapsed = (time.perf_counter() - start) * 1000
    if code not in (0, 1):
        sys.exit(f"{argv}: exit code {code}")
    return elapsed


# Peak resident set in KB, from GNU time: a child of this process would
# inherit the high-water mark of the Python interpreter it was forked from.
def peak_memory(argv, env, work):
    report = os.path.join(work, "time.txt")
    with open(os.devnull, "wb") as null:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + argv, stdout=null,
                       stderr=subprocess.DEVNULL, env=env)
    with open(report) as f:
        return int(f.read().split()[-1])


WRITE = re.compile(r"^\d+\s+(?:write|pwrite64|writev|pwritev2?)\((\d+)<([^>]*)>.*\)\s+=\s+(\d+)")


# Bytes written to anything but standard output and error, by target.
def bytes_written(argv, env, work):
    log = os.path.join(work, "strace.log")
    with open(os.devnull, "wb") as null:
        subprocess.run(["strace", "-f", "-y", "-qq", "-e", "trace=write,pwrite64,writev,pwritev,pwritev2",
                        "-o", log] + argv, stdout=null, stderr=subprocess.DEVNULL, env=env)
    targets = {}
    with open(log) as f:
        for line in f:
            m = WRITE.match(line)
            if m and int(m.group(1)) > 2:
                targets[m.group(2)] = targets.get(m.group(2), 0) + int(m.group(3))
    return targets


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("work")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--data", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
    a = ap.parse_args()
    os.makedirs(a.work, exist_ok=True)
    tool, dbs = make_databases(os.path.abspath(a.build), os.path.abspath(a.work), os.path.abspath(a.data))
    sqlite_db = make_sqlite(tool, dbs[99999], a.work)
    tmp = tempfile.mkdtemp(prefix="tmpdir-", dir=a.work)
    env = dict(os.environ, TMPDIR=tmp)

    runs = {}
    def add(key, argv):
        runs.setdefault(key, (argv, []))

    add(("sqlite3", 99999), ["sqlite3", sqlite_db, SQLITE_QUERY])
    for n in SIZES:
        for name, args in commands(dbs[n]).items():
            add((name, n), [tool] + args)
    # check and export stream their records: their peak memory only.
    streams = {}
    for n in (10000, 99999):
        streams[("check", n)] = [tool, "check", dbs[n]]
        streams[("export", n)] = [tool, "export", dbs[n], os.path.join(a.work, f"export-bench{n}")]
    stream_peaks = {key: [] for key in streams}
    for _ in range(a.runs):  # the commands take turns, run by run
        for key, (argv, results) in runs.items():
            results.append((run_once(argv, env), peak_memory(argv, env, a.work)))
        for key, argv in streams.items():
            stream_peaks[key].append(peak_memory(argv, env, a.work))

    def med(key, i):
        return statistics.median(r[i] for r in runs[key][1])

    print(f"median of {a.runs} runs; time in ms, peak resident set in MB\n")
    print("| command | species | time | peak memory |")
    print("|---|---:|---:|---:|")
    for key in runs:
        print(f"| {key[0]} | {key[1]:,} | {med(key, 0):.1f} | {med(key, 1) / 1024:.1f} |")
    print()
    print(f"query / sqlite3 at 99,999: {med(('query', 99999), 0) / med(('sqlite3', 99999), 0):.2f}")
    for name in ("compare", "sheet"):
        print(f"{name} 99,999 / 152 time: {med((name, 99999), 0) / med((name, 152), 0):.2f}")
    for name in commands(""):
        print(f"{name} 99,999 / 10,000 peak memory: {med((name, 99999), 1) / med((name, 10000), 1):.2f}")
    for name in ("check", "export"):
        small, large = (statistics.median(stream_peaks[(name, n)]) for n in (10000, 99999))
        print(f"{name} peak memory: {small / 1024:.1f} MB at 10,000, {large / 1024:.1f} MB at 99,999: "
              f"{large / small:.2f}")
    print()
    if shutil.which("strace"):
        for name, args in commands(dbs[99999]).items():
            targets = bytes_written([tool] + args, env, a.work)
            shown = ", ".join(f"{t}: {b}" for t, b in targets.items()) or "none"
            print(f"{name}: bytes written outside standard output: {sum(targets.values())} ({shown})")
    print(f"TMPDIR empty after every run: {not os.listdir(tmp)}")


if __name__ == "__main__":
    main()
