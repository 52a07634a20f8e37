#!/usr/bin/env python3
"""Prints every character the game can draw: printable ASCII, CJK punctuation and each
non-ASCII character in the game's sources (all its texts live in them). The web build keeps
only these glyphs of the pixel font."""
import pathlib
import sys

SOURCE_SUFFIXES = {".cpp", ".hpp"}
EXTRA = "".join(chr(c) for c in range(0x20, 0x7F)) + "".join(chr(c) for c in range(0x3000, 0x3040)) \
    + "".join(chr(c) for c in range(0xFF01, 0xFF5F)) + "\u00b7\u2014\u2026\u2018\u2019\u201c\u201d\ufffd"


def main(roots):
    chars = set(EXTRA)
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                text = path.read_text(encoding="utf-8", errors="ignore")
                chars.update(ch for ch in text if ord(ch) > 0x7F)
    sys.stdout.write("".join(sorted(chars)))


if __name__ == "__main__":
    main(sys.argv[1:])
