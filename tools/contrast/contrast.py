#!/usr/bin/env python3
"""Measures the contrast of every text on the game's screens.

Each screen script (tools/contrast/screens/NAME.txt) is played headless in each language, ending
with a screenshot and a report of the same frame. The report's `screen` section gives every label
of the screens drawn in that frame with its block on the screen, its colour and its size; its
`texts` section gives every text drawn in that frame, whoever drew it (the desktop's cards and the
world texts too, which no screen holds). The tool reads the pixels of each text's block, tells the
text's own pixels from what lies behind them, and compares the two by relative luminance. Text of
24 px and more needs 3:1, smaller text 4.5:1.

    tools/contrast/contrast.py --game build/dev/bin/cookie-stack [--lang en,ja] [--jobs N] [--keep DIR] [SCRIPT...]

Prints one line a text and a summary; exits 1 when a text is below its threshold or a screen
could not be measured, 2 on a bad command line.
"""

import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib
from concurrent.futures import ThreadPoolExecutor

LARGE_TEXT = 24  # px at the layout's own size
NEAR_TEXT = 20  # colour distance (0..441) within which a pixel is the text's own
MOSTLY_TEXT = 0.65  # a block this full of the text's colour is text on its own colour
OFF = -1.0
MIN_ALPHA = 128  # a text fading in or out is not judged on this frame
SCREENS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "screens")


def read_png(path):
    """Width, height and rows of (r, g, b) tuples of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, width, height, kind = 8, [], 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace:
                raise ValueError(path + ": only 8-bit RGB(A) PNGs without interlacing are read")
        elif tag == b"IDAT":
            idat.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(idat))
    bpp = 4 if kind == 6 else 3
    stride = width * bpp
    # Rows filtered by the row above are added lane by lane in one big number: every other byte
    # at a time, with a byte of room for each carry, which is lost as the sum is taken mod 256.
    whole = (1 << (8 * stride)) - 1
    even = int.from_bytes(b"\x00\xff" * ((stride + 1) // 2), "big") & whole
    odd = (even << 8) & whole

    def add(a, b):
        x, y = int.from_bytes(a, "big"), int.from_bytes(b, "big")
        return bytearray(((((x & even) + (y & even)) & even) | (((x & odd) + (y & odd)) & odd)).to_bytes(stride, "big"))

    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        ftype, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if ftype == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif ftype == 2:
            line = add(line, prev)
        elif ftype == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif ftype == 4:
            for i in range(bpp):
                line[i] = (line[i] + prev[i]) & 255  # nothing to the left: the byte above
            for i in range(bpp, stride):
                a, b, c = line[i - bpp], prev[i], prev[i - bpp]
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - c - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(list(zip(line[0::bpp], line[1::bpp], line[2::bpp])))
        prev = line
    return width, height, rows


def channel(v):
    v /= 255.0
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def ratio(a, b):
    hi, lo = max(a, b), min(a, b)
    return (hi + 0.05) / (lo + 0.05)


def measure(rows, width, height, block, color):
    """The contrast of a text against what lies behind it in its block; OFF when the block is not
    on the screen (scrolled out of its list), None when no pixel of the text shows (covered by
    something drawn over it)."""
    x0, y0 = max(int(block["x"]), 0), max(int(block["y"]), 0)
    x1, y1 = min(int(block["x"] + block["w"]), width), min(int(block["y"] + block["h"]), height)
    if x1 <= x0 or y1 <= y0:
        return OFF
    near = NEAR_TEXT * NEAR_TEXT
    text = set()
    for y in range(y0, y1):
        row = rows[y]
        for x in range(x0, x1):
            r, g, b = row[x]
            if (r - color[0]) ** 2 + (g - color[1]) ** 2 + (b - color[2]) ** 2 <= near:
                text.add((x, y))
    area = (x1 - x0) * (y1 - y0)
    if len(text) < max(8, area // 200):
        return None
    if len(text) > area * MOSTLY_TEXT:
        return 1.0
    # Glyph edges blend into the background: two pixels around the text belong to neither.
    edge = set()
    for (x, y) in text:
        for dy in range(-2, 3):
            for dx in range(-2, 3):
                edge.add((x + dx, y + dy))
    behind = [luminance(rows[y][x]) for y in range(y0, y1) for x in range(x0, x1) if (x, y) not in edge]
    if len(behind) < area // 20:
        # A tight block: the ring just outside it is what lies behind.
        ring = []
        for y in range(max(y0 - 4, 0), min(y1 + 4, height)):
            for x in range(max(x0 - 4, 0), min(x1 + 4, width)):
                if not (x0 <= x < x1 and y0 <= y < y1) and (x, y) not in edge:
                    ring.append(luminance(rows[y][x]))
        behind += ring
    if not behind:
        return None
    own = luminance(color[:3])
    contrasts = sorted(ratio(own, lum) for lum in behind)
    # The worst quarter counts: a text half over a light patch is hard to read there.
    return contrasts[len(contrasts) // 4]


def same_block(a, b):
    return all(abs(a[k] - b[k]) <= 3 for k in ("x", "y", "w", "h"))


def labels(report):
    """(group, path, entry) for every text drawn in the report's frame: the screens' labels under
    their screen's name, then the drawn texts that are no screen's label under the first part of
    what drew them (such as "DesktopScreens" for the desktop's cards)."""
    found = []
    for screen, entries in report.get("screen", {}).items():
        name = screen.split("/")[-1]
        name = name[:-4] if name.endswith("_eng") else name
        for entry in entries:
            if entry.get("text", "").strip() and "drawn" in entry and "color" in entry:
                found.append((name, entry["path"], entry))
    for entry in report.get("texts", []):
        if not entry.get("text", "").strip():
            continue
        by = entry.get("by", "")
        if any(e["text"] == entry["text"] and (by == path or by.endswith("/" + path)) and
               same_block(e["drawn"], entry["drawn"]) for _, path, e in found):
            continue
        group, _, path = by.partition("/")
        found.append((group or "?", path or by, entry))
    return [(g, p, e) for g, p, e in found if e["color"][3] >= MIN_ALPHA]


def judged(wanted, group, path):
    """Whether a script's "screens" word takes in a text: a screen's name, or a name and the path of
    a part of it ("InGame/Celebration")."""
    name, _, under = wanted.partition("/")
    return name == group and (not under or path == under or path.startswith(under + "/"))


def with_shots(script, frames, folder, name):
    """A copy of the script that also takes a screenshot at each of `frames` and the report of that
    frame on the next one (a report line writes what the frames before it drew), and the pairs of
    files it leaves."""
    events, pairs = [], []
    with open(script, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words and words[0].isdigit():
                events.append((int(words[0]), line.rstrip("\n")))
    for frame in frames:
        base = os.path.join(folder, "%s@%d" % (name, frame))
        events.append((frame, "%d screenshot %s.png" % (frame, base)))
        events.append((frame + 1, "%d report %s.json" % (frame + 1, base)))
        pairs.append(("%s@%d" % (name, frame), base + ".png", base + ".json"))
    copy = os.path.join(folder, name + ".script.txt")
    with open(copy, "w", encoding="utf-8") as f:
        for _, line in sorted(events, key=lambda e: e[0]):
            f.write(line + "\n")
    return copy, pairs


def run_screen(game, script, lang, folder):
    extra, wanted = script_header(script, "options"), script_header(script, "screens")
    ads = script_header(script, "ads") == ["on"]
    name = os.path.splitext(os.path.basename(script))[0] + "-" + lang
    shot = os.path.join(folder, name + ".png")
    report = os.path.join(folder, name + ".json")
    frames = [int(w) for w in script_header(script, "shots")]
    played, pairs = with_shots(script, frames, folder, name) if frames else (script, [])
    pairs.append((name, shot, report))
    data = tempfile.mkdtemp(prefix="data-", dir=folder)
    for blocked in script_header(script, "folders"):
        os.makedirs(os.path.join(data, blocked))
    args = [game, "--headless", "--seed", "1"] + ([] if ads else ["--no-ads"]) + [
        "--lang", lang, "--script", played, "--data-dir", data, "--report", report, "--screenshot", shot] + extra
    done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    missed = [p for _, p, r in pairs for p in (p, r) if not os.path.exists(p)]
    if done.returncode != 0 or missed:
        return name, None, "the game ended with %d%s: %s" % (
            done.returncode, ", leaving no " + missed[0] if missed else "", done.stderr.strip()[-300:])
    results = []
    for shown, png, js in pairs:
        with open(js, encoding="utf-8") as f:
            rep = json.load(f)
        width, height, rows = read_png(png)
        for group, path, entry in labels(rep):
            if wanted and not any(judged(w, group, path) for w in wanted):
                continue
            value = measure(rows, width, height, entry["drawn"], entry["color"])
            need = 3.0 if entry.get("size", 0) >= LARGE_TEXT else 4.5
            results.append((shown, group, path, entry["text"], value, need))
    # A screen a script is about that shows no text means the script no longer reaches it.
    missing = [w for w in wanted if not any(judged(w, r[1], r[2]) and r[4] not in (None, OFF) for r in results)]
    if missing:
        return name, None, "nothing of %s measured" % ", ".join(missing)
    return name, results, ""


def last_frame(script):
    """The frame of a script's last event, as a guess at how long it runs (an autoplayed game
    ends it sooner)."""
    last = 0
    with open(script, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words and words[0].isdigit():
                last = max(last, int(words[0]))
    return last


def script_header(script, key):
    """The words of a leading comment line "# KEY: ...": "options" for the game (such as a mission
    number); "screens" for the screens judged, each of which must show a text (by name, without
    "_eng", "DesktopScreens" for the desktop's cards, or a name and a path below it for a part of
    one; the screens under a modal card are dimmed on purpose and judged in scripts of their own);
    "ads: on" to keep the desktop's ad stand-ins (off otherwise); "shots" for frames measured on
    the way, besides the last one; "folders" for names made folders in the save folder before the
    run, so that the files of those names cannot be written."""
    words = []
    with open(script, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                break
            if line.startswith("# %s:" % key):
                words += line.split(":", 1)[1].split()
    return words


def self_check():
    """The measure on small painted blocks whose answer is known: a fault in telling the text from
    what lies behind it shows here before it hides a low contrast on a real screen."""
    def block(text, behind, w=60, h=20, glyph=lambda x, y: (x // 3) % 2 == 0 and 4 <= y < 16, patch=None):
        rows = []
        for y in range(h):
            row = []
            for x in range(w):
                row.append(text if glyph(x, y) else (patch if patch and x >= w // 2 else behind))
            rows.append(row)
        return rows
    white, orange, brown, cream = (255, 255, 255), (243, 154, 63), (66, 33, 11), (255, 243, 220)
    whole = {"x": 0, "y": 0, "w": 60, "h": 20}
    cases = [
        ("white on orange is low", block(white, orange), white, lambda v: v is not None and v < 3.0),
        ("brown on orange reads", block(brown, orange), brown, lambda v: v is not None and v >= 4.5),
        ("cream on white is low, not taken for text", block(cream, white), cream,
         lambda v: v is not None and v < 1.2),
        ("text over a light half counts that half", block(brown, (60, 40, 30), patch=(250, 250, 250)), brown,
         lambda v: v is not None and v < 3.0),
        ("a text covered by a card is not judged", block(cream, cream, glyph=lambda x, y: False), brown,
         lambda v: v is None),
    ]
    failed = 0
    for name, rows, colour, good in cases:
        value = measure(rows, 60, 20, whole, list(colour) + [255])
        ok = good(value)
        failed += 0 if ok else 1
        print("%s %s (%s)" % ("ok  " if ok else "FAIL", name, "none" if value is None else "%.2f" % value))
    if measure(block(brown, orange), 60, 20, {"x": 70, "y": 0, "w": 10, "h": 10}, [66, 33, 11, 255]) != OFF:
        failed += 1
        print("FAIL a block off the screen is not judged")

    # Rows filtered by the row above, the fast path, against the bytes they must give, for rows of
    # odd and even lengths in both pixel kinds.
    for width, kind, bpp in ((3, 2, 3), (2, 2, 3), (3, 6, 4)):
        rows = [bytes((x * 37 + y * 91 + 200) & 255 for x in range(width * bpp)) for y in range(3)]
        raw = b"".join(b"\x02" + bytes((r[i] - (rows[y - 1][i] if y else 0)) & 255 for i in range(len(r)))
                       for y, r in enumerate(rows))

        def chunk(tag, body):
            return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))
        with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, 3, 8, kind, 0, 0, 0)) +
                    chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
        try:
            got = read_png(f.name)[2]
        finally:
            os.unlink(f.name)
        ok = got == [[tuple(r[x * bpp:x * bpp + 3]) for x in range(width)] for r in rows]
        failed += 0 if ok else 1
        print("%s a PNG of rows %d bytes long filtered by the row above" % ("ok  " if ok else "FAIL", width * bpp))

    # A label is met in both sections and judged once, under its screen; a text no screen holds
    # comes from the drawn texts alone, under what drew it.
    at = {"x": 10, "y": 20, "w": 100, "h": 30}
    report = {
        "screen": {"Resources/Prefabs/InGame/Pause_eng": [
            {"path": "Card"}, {"path": "Card/Heading", "text": "PAUSED", "drawn": at, "color": [1, 2, 3, 255]}]},
        "texts": [
            {"text": "PAUSED", "by": "MainCanvas/Pause/Card/Heading", "drawn": dict(at, x=11), "color": [1, 2, 3, 255]},
            {"text": "QUIT", "by": "DesktopScreens/quit", "drawn": at, "color": [1, 2, 3, 255]},
            {"text": "fading", "by": "DesktopScreens/quit", "drawn": at, "color": [1, 2, 3, 40]},
        ]}
    found = [(g, p, e["text"]) for g, p, e in labels(report)]
    want = [("Pause", "Card/Heading", "PAUSED"), ("DesktopScreens", "quit", "QUIT")]
    ok = found == want
    failed += 0 if ok else 1
    print("%s every drawn text once, named by its screen or its drawer (%s)" % ("ok  " if ok else "FAIL", found))
    cases = [("Pause", "Pause", "Card/Heading", True), ("InGame/Celebration", "InGame", "Celebration/A/Label", True),
             ("InGame/Celebration", "InGame", "Hud/Score", False), ("InGame/Cele", "InGame", "Celebration", False)]
    for wanted, group, path, expected in cases:
        if judged(wanted, group, path) != expected:
            failed += 1
            print("FAIL \"%s\" takes in %s/%s: %s" % (wanted, group, path, not expected))
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description="Measure the contrast of every text on the screens.")
    parser.add_argument("--self-check", action="store_true", help="check the measure on painted blocks")
    parser.add_argument("--game", help="the cookie-stack program")
    parser.add_argument("--lang", default="en,ja", help="languages, comma-separated")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("COOKIE_JOBS", "2")))
    parser.add_argument("--keep", help="leave the screenshots and reports in this folder")
    parser.add_argument("scripts", nargs="*", help="screen scripts (default: every one in screens/)")
    args = parser.parse_args()
    if args.self_check:
        return self_check()
    if not args.game:
        parser.error("--game is needed")
    scripts = args.scripts or sorted(
        os.path.join(SCREENS, n) for n in os.listdir(SCREENS) if n.endswith(".txt"))
    folder = args.keep or tempfile.mkdtemp(prefix="contrast-")
    os.makedirs(folder, exist_ok=True)
    jobs = [(s, lang) for s in scripts for lang in args.lang.split(",") if lang]
    # The longest runs start first, so that the last to end is a short one; the lines come out in
    # the scripts' order all the same.
    order = sorted(range(len(jobs)), key=lambda i: -last_frame(jobs[i][0]))
    with ThreadPoolExecutor(max_workers=max(args.jobs, 1)) as pool:
        ran = dict(zip(order, pool.map(lambda i: run_screen(args.game, jobs[i][0], jobs[i][1], folder), order)))
    done = [ran[i] for i in range(len(jobs))]

    measured = low = hidden = failed = 0
    for name, results, error in done:
        if results is None:
            failed += 1
            print("FAIL  %s: %s" % (name, error))
            continue
        if not results:
            failed += 1
            print("FAIL  %s: no text drawn" % name)
        for shot, screen, path, text, value, need in results:
            if value == OFF:
                continue
            shown = text.replace("\n", " ")[:40]
            if value is None:
                hidden += 1
                print("--    %-22s %s/%s \"%s\" (covered)" % (shot, screen, path, shown))
                continue
            measured += 1
            ok = value >= need
            low += 0 if ok else 1
            print("%s %5.2f >= %.1f  %-22s %s/%s \"%s\"" % ("ok  " if ok else "LOW ", value, need, shot,
                                                           screen, path, shown))
    print("%d texts measured, %d below their threshold, %d covered, %d screens failed" %
          (measured, low, hidden, failed))
    return 1 if low or failed else 0


if __name__ == "__main__":
    sys.exit(main())
