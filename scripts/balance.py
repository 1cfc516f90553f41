"""The mission balance run behind scripts/balance: plays every mission with the built-in player,
prints the clear rates with their spread over the seeds, checks the curve's rules and (--readme 1)
writes the table into README.md between its balance marks.

The table's block also carries a digest of the content the missions are made of, so a test can
tell when the table no longer belongs to the content (tests/game/BalanceTableTest.cpp computes the
same digest)."""
import argparse
import concurrent.futures
import csv
import glob
import json
import math
import os
import re
import subprocess
import sys

BEGIN = "<!-- balance table: written by scripts/balance --readme -->"
END = "<!-- end of balance table -->"


def content_files(root):
    """The files whose bytes decide how the missions play, sorted by their path in the tree."""
    patterns = ["assets/Tables/mission_data.csv", "assets/Tables/mission_cookie_*.csv",
                "assets/Tables/cookie_data.csv", "assets/Resources/Prefabs/Ingame/basket*.json",
                "assets/Resources/Prefabs/Ingame/Cookie[A-Z].json"]
    files = set()
    for p in patterns:
        files.update(os.path.relpath(f, root) for f in glob.glob(os.path.join(root, p)))
    return sorted(files)


def digest(root):
    """FNV-1a, 64 bits, over each file's path, a zero byte and its bytes."""
    h = 0xcbf29ce484222325
    for rel in content_files(root):
        with open(os.path.join(root, rel), "rb") as f:
            data = rel.encode() + b"\0" + f.read()
        for b in data:
            h = ((h ^ b) * 0x100000001b3) & 0xffffffffffffffff
    return f"{h:016x}"


def read_table(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = [r for r in csv.reader(f) if r]
    head = [h.split(":")[0] for h in rows[0]]
    return [dict(zip(head, r)) for r in rows[1:]]


def missions(root):
    out = []
    for m in read_table(os.path.join(root, "assets/Tables/mission_data.csv")):
        cookies = read_table(os.path.join(root, "assets/Tables", m["cookie_deta"] + ".csv"))
        supply = sum(1 for row in cookies for k, v in row.items() if k.startswith("cookie_") and v)
        out.append({"id": int(m["mission_id"]), "goal": int(m["goal"]), "plate": m["basket"],
                    "title": m.get("title_eng", ""), "spare": supply - int(m["goal"])})
    return out


def play(binary, work, mission, seed, tries):
    report = os.path.join(work, f"r{mission}-{seed}.json")
    subprocess.run([binary, "--headless", f"--autoplay={tries}", "--mission", str(mission), "--seed", str(seed),
                    "--data-dir", os.path.join(work, f"d{mission}-{seed}"), "--report", report],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    # A run that fails leaves no report: its tries count as not cleared.
    try:
        with open(report, encoding="utf-8") as f:
            games = json.load(f).get("autoplay", {}).get("games", [])
    except (OSError, ValueError):
        games = []
    return sum(1 for g in games if g.get("cleared"))


def rules(rows):
    """The curve's rules, each as (text, kept)."""
    rate = {r["id"]: r["rate"] for r in rows}
    ids = [r["id"] for r in rows]
    out = [("missions 1-10 clear at least 90 % each", all(rate[i] >= 90 for i in ids if i <= 10))]
    drops = [i for a, i in zip(ids, ids[1:]) if rate[i] < rate[a] - 25]
    out.append(("no mission clears more than 25 points less than the one before it"
                + (f" (broken at {', '.join(map(str, drops))})" if drops else ""), not drops))
    blocks = []
    for b in range(0, (max(ids) + 9) // 10):
        inside = [rate[i] for i in ids if b * 10 < i <= b * 10 + 10]
        if inside:
            blocks.append(sum(inside) / len(inside))
    out.append(("the mean of each block of ten falls (" + ", ".join(f"{m:.1f}" for m in blocks) + ")",
                all(b < a for a, b in zip(blocks, blocks[1:]))))
    out.append(("missions 31-40 clear 10-50 % each", all(10 <= rate[i] <= 50 for i in ids if 31 <= i <= 40)))
    return out


def table(rows, tries, seeds, check):
    lines = [f"{'mission':>7}  {'goal':>4}  {'plate':<13} {'spare':>5}  {'cleared':>7}  {'spread':>9}  title"]
    for r in rows:
        spread = f"{r['low']:.0f}-{r['high']:.0f}%"
        lines.append(f"{r['id']:>7}  {r['goal']:>4}  {r['plate']:<13} {r['spare']:>5}  {r['rate']:>6.1f}%"
                     f"  {spread:>9}  {r['title']}")
    lines.append(f"tries: {tries} x {seeds} seeds; content: {check}")
    return lines


def main():
    ap = argparse.ArgumentParser()
    for name in ("root", "work"):
        ap.add_argument("--" + name, required=True)
    for name in ("tries", "seeds", "jobs", "readme"):
        ap.add_argument("--" + name, type=int, required=True)
    a = ap.parse_args()
    binary = os.path.join(a.root, "build/release/bin/cookie-stack")
    rows = missions(a.root)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        runs = {(r["id"], k): pool.submit(play, binary, a.work, r["id"], 1000 * (k + 1) + r["id"], a.tries)
                for r in rows for k in range(a.seeds)}
        for r in rows:
            rates = [100.0 * runs[(r["id"], k)].result() / a.tries for k in range(a.seeds)]
            r["rate"] = sum(rates) / len(rates)
            r["low"], r["high"] = min(rates), max(rates)
    lines = table(rows, a.tries, a.seeds, digest(a.root))
    print("\n".join(lines))
    kept = rules(rows)
    for text, ok in kept:
        print(("  kept: " if ok else "BROKEN: ") + text)
    if a.readme:
        path = os.path.join(a.root, "README.md")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        block = BEGIN + "\n\n```\n" + "\n".join(lines) + "\n```\n\n" + END
        pattern = re.compile(re.escape(BEGIN) + ".*?" + re.escape(END), re.S)
        if not pattern.search(text):
            sys.exit("README.md has no balance marks")
        with open(path, "w", encoding="utf-8") as f:
            f.write(pattern.sub(lambda _: block, text))
    return 0 if all(ok for _, ok in kept) else 1


if __name__ == "__main__":
    sys.exit(main())
