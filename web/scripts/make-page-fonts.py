#!/usr/bin/env python3
"""Builds the page's font faces from the bundled Noto Sans JP / Noto Serif JP (400) files.

One file per family holds every character the program's own words use (the interface, the
engine's names and the reading texts), so the first screen loads two fonts instead of about a
hundred range slices, and lays out once. Characters outside it (a client's rare kanji) still
come from the original slices, which keep their unicode ranges minus what the one file covers.

Writes OUT/fonts.css (the page's files), OUT/slices.css (the rest, registered once the first
screen is up, as their two hundred rules cost the first style pass), OUT/<family>-page.woff2 and
OUT/stamp; skips the work when the stamp (the character set, the source fonts' version and this
script) is unchanged.
"""
import hashlib
import json
import logging
import os
import pathlib
import re
import sys
import tempfile

WEB = pathlib.Path(__file__).resolve().parent.parent
ROOT = WEB.parent
FAMILIES = {'noto-sans-jp': 'Noto Sans JP', 'noto-serif-jp': 'Noto Serif JP'}
# Where the program's own words live, and which files there hold them.
TEXT_SOURCES = [
    (WEB / 'src', {'.ts', '.tsx', '.css'}),
    (WEB, {'.html'}),
    (ROOT / 'content', None),
    (ROOT / 'core', {'.cpp', '.hpp', '.h', '.json'}),
]


def ranges(points):
    """Sorted code points as a CSS unicode-range value."""
    out, start, prev = [], None, None
    for p in sorted(points):
        if start is None:
            start = prev = p
        elif p == prev + 1:
            prev = p
        else:
            out.append((start, prev))
            start = prev = p
    if start is not None:
        out.append((start, prev))
    return ','.join(f'U+{a:x}' if a == b else f'U+{a:x}-{b:x}' for a, b in out)


def parse_ranges(text):
    points = set()
    for part in text.split(','):
        part = part.strip()[2:]
        a, _, b = part.partition('-')
        points.update(range(int(a, 16), int(b or a, 16) + 1))
    return points


def wanted_points():
    chars = set()
    for folder, suffixes in TEXT_SOURCES:
        files = folder.rglob('*') if folder != WEB else folder.glob('*')
        for path in files:
            if path.is_file() and (suffixes is None or path.suffix in suffixes) and 'node_modules' not in path.parts:
                chars.update(path.read_text(encoding='utf-8', errors='ignore'))
    points = {ord(c) for c in chars if ord(c) > 0x7e}
    points.update(range(0x20, 0x7f))  # all of ASCII: numbers and names typed by the reader
    points.update(range(0x3000, 0x3040))  # CJK punctuation
    points.update(range(0x3041, 0x3097))  # hiragana
    points.update(range(0x30a1, 0x3100))  # katakana
    points.update(range(0xff01, 0xff5f))  # full-width forms
    return points


def slices(family):
    """The package's 400-weight faces: (file name, code points) in declaration order."""
    css = (WEB / 'node_modules/@fontsource' / family / '400.css').read_text(encoding='utf-8')
    faces = []
    for block in re.findall(r'@font-face\s*{([^}]*)}', css):
        file = re.search(r"url\(\./files/([^)]+\.woff2)\)", block).group(1)
        faces.append((file, parse_ranges(re.search(r'unicode-range:\s*([^;]+);', block).group(1))))
    return faces


def build_family(family, points, out):
    from fontTools import subset
    from fontTools.merge import Merger, Options as MergeOptions
    from fontTools.ttLib import TTFont

    files = WEB / 'node_modules/@fontsource' / family / 'files'
    covered, parts = set(), []
    with tempfile.TemporaryDirectory() as tmp:
        # The last declared slice serves a character first, as in the browser.
        for name, slice_points in reversed(slices(family)):
            font = TTFont(files / name)
            take = (set(font.getBestCmap()) & slice_points & points) - covered
            if not take:
                continue
            covered |= take
            options = subset.Options()
            options.layout_features = ['*']
            options.name_IDs = ['*']
            options.name_languages = ['*']
            options.notdef_outline = True
            options.glyph_names = True
            subsetter = subset.Subsetter(options)
            subsetter.populate(unicodes=take)
            subsetter.subset(font)
            font.flavor = None
            part = os.path.join(tmp, f'{len(parts)}.ttf')
            font.save(part)
            parts.append(part)
        merged = Merger(options=MergeOptions(drop_tables=['vmtx', 'vhea', 'BASE', 'STAT'])).merge(parts)
    merged.flavor = 'woff2'
    merged.save(out / f'{family}-page.woff2')
    return covered


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else WEB / 'src/fonts/generated'
    out.mkdir(parents=True, exist_ok=True)
    points = wanted_points()
    versions = [json.loads((WEB / 'node_modules/@fontsource' / f / 'package.json').read_text())['version'] for f in FAMILIES]
    stamp = hashlib.sha256(
        json.dumps([sorted(points), versions, pathlib.Path(__file__).read_text()]).encode()
    ).hexdigest()
    stamp_file = out / 'stamp'
    if stamp_file.exists() and stamp_file.read_text() == stamp and (out / 'slices.css').exists():
        return
    logging.getLogger('fontTools').setLevel(logging.ERROR)
    header = '/* Generated by scripts/make-page-fonts.py from @fontsource (SIL Open Font License 1.1, /licenses/noto-fonts-OFL.txt). */'
    css, rest_css = [header], [header]
    for family, name in FAMILIES.items():
        covered = build_family(family, points, out)
        # The slices' ranges leave out what the page's file holds, so a character never pulls in
        # a slice for a glyph the page already has.
        for file, slice_points in slices(family):
            rest = slice_points - covered
            if rest:
                rest_css.append(
                    f"@font-face{{font-family:'{name}';font-style:normal;font-weight:400;font-display:swap;"
                    f"src:url(../../../node_modules/@fontsource/{family}/files/{file}) format('woff2');"
                    f'unicode-range:{ranges(rest)}}}'
                )
        # Awaited before the first render, so blocking never shows; it keeps the boot line from
        # being laid out in a system face first.
        css.append(
            f"@font-face{{font-family:'{name}';font-style:normal;font-weight:400;font-display:block;"
            f"src:url(./{family}-page.woff2) format('woff2');unicode-range:{ranges(covered)}}}"
        )
    # The page's faces again after the slices: the browser asks a family's faces for a character
    # from the last declared back, and the page's face holds nearly every character shown, so each
    # text looks no further than the first face instead of through every slice's ranges.
    rest_css.extend(css[1:])
    (out / 'fonts.css').write_text('\n'.join(css) + '\n', encoding='utf-8')
    (out / 'slices.css').write_text('\n'.join(rest_css) + '\n', encoding='utf-8')
    stamp_file.write_text(stamp)
    print(f'make-page-fonts: {len(points)} characters, {", ".join(FAMILIES.values())}')


if __name__ == '__main__':
    main()
