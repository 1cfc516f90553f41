#!/usr/bin/env python3
"""Makes the packaged content smaller for the browser download, in place.

usage: web-content.py CONTENT LINKS.js SOURCE-FOLDER...

- Each font is cut down to the characters that the text files under the source folders use
  (templates, tables, settings and the code's own strings), plus printable ASCII, so every text
  the game can show, in every language, keeps its glyphs.
- A file that is a byte-for-byte copy of another is kept once; LINKS.js, run in the page before
  the program, links the other names to it.
"""
import hashlib
import json
import os
import sys

from fontTools import subset

TEXT_SUFFIXES = ('.json', '.csv', '.txt', '.cpp', '.h', '.html')
FONT_SUFFIXES = ('.otf', '.ttf')


def characters_used(folders):
    chars = set(chr(c) for c in range(0x20, 0x7f))
    for folder in folders:
        for base, _, files in os.walk(folder):
            for name in files:
                if not name.endswith(TEXT_SUFFIXES):
                    continue
                with open(os.path.join(base, name), encoding='utf-8', errors='ignore') as f:
                    chars.update(c for c in f.read() if c.isprintable() or c in '\u3000')
    # The font can show a few typographic spaces and marks the layout may pick; keep them too.
    chars.update('\u00a0\u2026\u3001\u3002\u30fb\uff01\uff1f')
    return chars


def cut_font(path, chars):
    options = subset.Options()
    options.hinting = False
    options.notdef_outline = True
    options.name_IDs = ['*']
    options.layout_features = ['kern', 'palt', 'vert']
    font = subset.load_font(path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    before = os.path.getsize(path)
    subset.save_font(font, path + '.cut', options)
    font.close()
    os.replace(path + '.cut', path)
    print(f'{os.path.relpath(path)}: {before} -> {os.path.getsize(path)} bytes, {len(chars)} characters')


def link_copies(content, links_js):
    first = {}
    links = []
    for base, dirs, files in os.walk(content):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(base, name)
            with open(path, 'rb') as f:
                digest = hashlib.sha256(f.read()).hexdigest()
            if digest in first:
                links.append(('/assets/' + os.path.relpath(first[digest], content),
                              '/assets/' + os.path.relpath(path, content)))
                os.remove(path)
            else:
                first[digest] = path
    with open(links_js, 'w') as out:
        out.write('// Copies of one file in the packaged content, kept once and linked here.\n')
        out.write("Module['preRun'] = Module['preRun'] || [];\n")
        out.write("Module['preRun'].push(function () {\n")
        out.write('  var links = %s;\n' % json.dumps(links))
        out.write('  links.forEach(function (l) {\n')
        out.write("    FS.mkdirTree(l[1].substring(0, l[1].lastIndexOf('/')));\n")
        out.write('    FS.symlink(l[0], l[1]);\n')
        out.write('  });\n')
        out.write('});\n')
    for target, name in links:
        print(f'{name}: linked to {target}')


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    content, links_js, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    link_copies(content, links_js)
    chars = characters_used(sources)
    for base, _, files in os.walk(content):
        for name in files:
            if name.endswith(FONT_SUFFIXES):
                cut_font(os.path.join(base, name), chars)


if __name__ == '__main__':
    main()
