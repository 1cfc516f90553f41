#!/usr/bin/env python3
"""The browser page's generated files.

usage: web-page.py maskable ICON.svg OUT.svg   the icon on a full-bleed background, its picture
                                                inside the middle 60 % (a phone may cut the rest)
       web-page.py stamp WWW SW-TEMPLATE.js     WWW/files.json (version, every file's size) and
                                                WWW/sw.js (the service worker of that version)
"""
import hashlib
import json
import os
import re
import sys


def maskable(icon, out):
    with open(icon, encoding='utf-8') as f:
        svg = f.read()
    view = re.search(r'viewBox="([^"]+)"', svg).group(1).split()
    size = float(view[2])
    body = svg[svg.index('>', svg.index('<svg')) + 1:svg.rindex('</svg>')]
    # The first rectangle is the icon's own rounded plate: the full-bleed background replaces it.
    body = re.sub(r'<rect\b[^>]*/>', '', body, count=1)
    inner = size * 0.62
    at = (size - inner) / 2
    with open(out, 'w', encoding='utf-8') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{size:g}" height="{size:g}" '
                f'viewBox="0 0 {size:g} {size:g}">\n'
                '<rect width="100%" height="100%" fill="#F8E2B8"/>\n'
                f'<svg x="{at:g}" y="{at:g}" width="{inner:g}" height="{inner:g}" '
                f'viewBox="{" ".join(view)}">{body}</svg>\n</svg>\n')


def stamp(www, template):
    names = sorted(n for n in os.listdir(www) if n not in ('files.json', 'sw.js'))
    digest = hashlib.sha256()
    for name in names:
        digest.update(name.encode())
        with open(os.path.join(www, name), 'rb') as f:
            digest.update(f.read())
    version = digest.hexdigest()[:12]
    files = {n: os.path.getsize(os.path.join(www, n)) for n in names}
    with open(os.path.join(www, 'files.json'), 'w', encoding='utf-8') as f:
        json.dump({'version': version, 'files': files}, f, indent=1)
        f.write('\n')
    with open(template, encoding='utf-8') as f:
        sw = f.read()
    sw = sw.replace('@VERSION@', version).replace('@FILES@', json.dumps(names + ['files.json']))
    with open(os.path.join(www, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(sw)


if __name__ == '__main__':
    if len(sys.argv) == 4 and sys.argv[1] == 'maskable':
        maskable(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 4 and sys.argv[1] == 'stamp':
        stamp(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
