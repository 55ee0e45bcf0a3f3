#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every file git tracks names its licence in an SPDX-License-Identifier line at
its top; with --add, puts the line, for GPL-3.0-or-later, into each file that lacks it.

The line is written as the file's kind writes a comment: "//" for C++ and JavaScript, "#" for
CMake, shell, Python, desktop entries and the like, "<!-- -->" for HTML and XML, "/* */" for
CSS, and plain text in a help2man include file's opening text, which help2man skips. It comes
first, or second after a line the format wants first (#!, <?xml ?>, <!DOCTYPE>). A file of a
kind no rule knows fails the check until a rule says how to mark it, or that it is not marked.

usage: spdx-identifiers.py [--add] [ROOT]   (ROOT: the repository, by default this one)
"""
import fnmatch
import subprocess
import sys
from pathlib import Path, PurePosixPath

TAG = "SPDX-License-Identifier:"
LICENCE = "GPL-3.0-or-later"
# How far down the line may be and still count as at the top.
TOP_LINES = 3

HASH = "# {}"
SLASHES = "// {}"
MARKUP = "<!-- {} -->"
BLOCK = "/* {} */"
TEXT = "{}"

NAMES = {"CMakeLists.txt": HASH, "lintian-overrides": HASH, ".gitignore": HASH,
         ".clang-format": HASH}
SUFFIXES = {
    **dict.fromkeys([".cmake", ".sh", ".py", ".desktop", ".dict", ".yml", ".yaml", ".toml"], HASH),
    **dict.fromkeys([".cpp", ".cc", ".c", ".h", ".hpp", ".js", ".mjs", ".cjs", ".ts"], SLASHES),
    **dict.fromkeys([".html", ".htm", ".xml", ".svg", ".qrc", ".ui"], MARKUP),
    ".css": BLOCK,
    ".h2m": TEXT,
}
# Not marked: formats that hold no comment or whose every byte is content (JSON, images, the
# fuzzer's seed inputs), the documents, and the licence texts themselves. LICENSE, and the
# package's copyright file with its "Files: *", cover them.
UNMARKED = ["*.json", "*.png", "*.jpg", "*.jpeg", "*.bmp", "*.ico", "*.gz", "*.wasm", "*.md",
            "*.csv", "*.quillmar", "LICENSE", "data/copyright.in",
            "tests/fuzz/*_seeds/*"]
FIRST_LINES = ("#!", "<?xml", "<!DOCTYPE", "<!doctype")


def comment_style(path, first_line):
    """How the file writes the line, None for a file not marked, or False for an unknown kind."""
    if any(fnmatch.fnmatchcase(str(path), pattern) for pattern in UNMARKED):
        return None
    if first_line.startswith("#!"):
        return HASH
    name = path.name.removesuffix(".in")  # a template is marked as what it makes
    return NAMES.get(name) or SUFFIXES.get(PurePosixPath(name).suffix, False)


def tracked_files(root):
    listing = subprocess.run(["git", "-C", str(root), "ls-files", "-z"], capture_output=True,
                             check=True).stdout
    return [PurePosixPath(name) for name in listing.decode().split("\0") if name]


def main(arguments):
    add = "--add" in arguments
    rest = [a for a in arguments if a != "--add"]
    root = Path(rest[0] if rest else Path(__file__).resolve().parent.parent)
    try:
        files = tracked_files(root)
    except (OSError, subprocess.CalledProcessError):
        print(f"{root} is not a git checkout: no list of tracked files to check")
        return 77
    faults = []
    for path in files:
        full = root / path
        if full.is_symlink() or not full.is_file():
            continue
        try:
            text = full.read_bytes().decode("utf-8")
        except UnicodeDecodeError:
            if comment_style(path, "") is not None:
                faults.append(f"{path}: not UTF-8 text, so no line can be put into it")
            continue
        lines = text.splitlines(keepends=True)
        style = comment_style(path, lines[0] if lines else "")
        if style is None:
            continue
        if style is False:
            faults.append(f"{path}: no rule says how to mark this kind of file; add one to "
                          f"scripts/spdx-identifiers.py")
            continue
        if any(TAG in line for line in lines[:TOP_LINES]):
            continue
        if not add:
            faults.append(f"{path}: no '{TAG}' line at its top")
            continue
        at = 1 if lines and lines[0].startswith(FIRST_LINES) else 0
        end = "\r\n" if lines and lines[0].endswith("\r\n") else "\n"
        lines.insert(at, style.format(f"{TAG} {LICENCE}") + end)
        full.write_bytes("".join(lines).encode("utf-8"))
        print(f"{path}: marked")
    for fault in faults:
        print(fault)
    if faults and not add:
        print(f"{len(faults)} file(s) at fault; scripts/spdx-identifiers.py --add marks them")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
