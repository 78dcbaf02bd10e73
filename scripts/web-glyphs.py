#!/usr/bin/env python3
"""Prints every character the game's texts can show, for cutting the page's fonts down to them.

Reads the string values of content/*.json and the string literals of the game's and the engine's
C++ sources, and adds the digits, the money suffixes and the signs that numbers are written with.
Usage: web-glyphs.py ROOT > glyphs.txt
"""
import json
import pathlib
import sys

# What numbers and amounts are written with at run time, beside the literals in the sources.
NUMBER_SIGNS = "0123456789 .,:+-%x/KMBQ"


def json_strings(value, out):
    if isinstance(value, str):
        out.update(value)
    elif isinstance(value, dict):
        for v in value.values():
            json_strings(v, out)
    elif isinstance(value, list):
        for v in value:
            json_strings(v, out)


ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'", "?": "?", "a": "", "b": "",
           "f": "", "v": ""}


def decode_literal(body):
    """The text of one C++ string literal's body (escapes decoded, \\x bytes read as UTF-8)."""
    raw = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            raw += c.encode("utf-8")
            i += 1
            continue
        e = body[i + 1] if i + 1 < len(body) else ""
        if e == "x":
            j = i + 2
            while j < len(body) and body[j] in "0123456789abcdefABCDEF":
                j += 1
            raw.append(int(body[i + 2:j] or "0", 16) & 0xFF)
            i = j
        elif e in "uU":
            n = 4 if e == "u" else 8
            raw += chr(int(body[i + 2:i + 2 + n], 16)).encode("utf-8")
            i += 2 + n
        else:
            raw += ESCAPES.get(e, e).encode("utf-8")
            i += 2
    return raw.decode("utf-8", errors="replace")


def cpp_strings(text, out):
    """Adds the characters of every string literal, skipping comments and character literals."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == "R" and text.startswith('R"', i) and not (text[i - 1:i].isalnum() or text[i - 1:i] == "_"):
            open_at = text.find("(", i + 2)
            delim = ")" + text[i + 2:open_at] + '"'
            close_at = text.find(delim, open_at)
            out.update(text[open_at + 1:close_at])
            i = close_at + len(delim)
        elif c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.update(decode_literal(text[i + 1:j]))
            i = j + 1
        elif c == "'" and not text[i - 1:i].isalnum():
            # A character literal; a digit separator (1'000) has a digit before it and is skipped above.
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        else:
            i += 1


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    chars = set(NUMBER_SIGNS)
    for p in sorted((root / "content").rglob("*.json")):
        json_strings(json.loads(p.read_text(encoding="utf-8")), chars)
    for folder in ("src/game", "src/engine"):
        for p in sorted((root / folder).rglob("*")):
            if p.suffix in (".cpp", ".h"):
                cpp_strings(p.read_text(encoding="utf-8"), chars)
    # Control characters draw nothing; the font's missing-glyph box stays in any case.
    shown = sorted(ch for ch in chars if ch.isprintable())
    sys.stdout.write("".join(shown) + "\n")


if __name__ == "__main__":
    main()
