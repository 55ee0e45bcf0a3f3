#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the Debian package's changelog and the metainfo's <releases> from CHANGELOG.md, the
one place release notes are written, after checking that its newest release is VERSION.
An output is rewritten only when its text changes, so an unchanged changelog rebuilds nothing.

usage: release-notes.py CHANGELOG PACKAGE VERSION MAINTAINER DEBIAN_OUT RELEASES_OUT
"""
import datetime
import email.utils
import re
import sys
import textwrap
from pathlib import Path
from xml.sax.saxutils import escape, quoteattr

HEADING = re.compile(r"## (\S+) - (\d{4}-\d{2}-\d{2})")


class Refused(Exception):
    pass


def read_releases(path):
    """The releases as (version, date, items), newest first as the file has them."""
    releases = []
    lines = Path(path).read_text(encoding="utf-8").splitlines()
    for number, line in enumerate(lines, 1):
        where = f"line {number}"
        if line.startswith("## "):
            heading = HEADING.fullmatch(line)
            if not heading:
                raise Refused(f"{where}: a release heading is '## VERSION - YYYY-MM-DD'")
            try:
                date = datetime.date.fromisoformat(heading[2])
            except ValueError:
                raise Refused(f"{where}: {heading[2]} is not a date")
            releases.append((heading[1], date, []))
        elif not releases or not line.strip():
            continue  # the file's own introduction, or a blank line
        elif line.startswith("- "):
            releases[-1][2].append(line[2:].strip())
        elif line.startswith("  ") and releases[-1][2]:
            releases[-1][2][-1] += " " + line.strip()
        else:
            raise Refused(f"{where}: an item starts with '- ' and goes on indented by two spaces")
    return releases


def check(releases, version):
    if not releases:
        raise Refused("no release")
    if releases[0][0] != version:
        raise Refused(f"the newest release is {releases[0][0]}, not {version} as project() says")
    seen = set()
    for (name, date, items), older in zip(releases, releases[1:] + [None]):
        if name in seen:
            raise Refused(f"release {name} is there twice")
        seen.add(name)
        if not items:
            raise Refused(f"release {name} has no items")
        if older and older[1] > date:
            raise Refused(f"release {name} is dated before the older {older[0]}")


def plain(item):
    # Markdown's code quotes mean nothing in either output.
    return item.replace("`", "")


def debian_changelog(releases, package, maintainer):
    entries = []
    for version, date, items in releases:
        midnight = datetime.datetime.combine(date, datetime.time(), datetime.timezone.utc)
        lines = [f"{package} ({version}) unstable; urgency=medium", ""]
        for item in items:
            lines.append(textwrap.fill(plain(item), width=79, initial_indent="  * ",
                                       subsequent_indent="    ", break_long_words=False,
                                       break_on_hyphens=False))
        lines += ["", f" -- {maintainer}  {email.utils.format_datetime(midnight)}"]
        entries.append("\n".join(lines) + "\n")
    return "\n".join(entries)


def metainfo_releases(releases):
    lines = []
    for version, date, items in releases:
        lines += [f"    <release version={quoteattr(version)} date=\"{date.isoformat()}\">",
                  "      <description>", "        <ul>"]
        lines += [f"          <li>{escape(plain(item))}</li>" for item in items]
        lines += ["        </ul>", "      </description>", "    </release>"]
    return "\n".join(lines)


def write_if_changed(path, text):
    path = Path(path)
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")


def main(changelog, package, version, maintainer, debian_out, releases_out):
    try:
        releases = read_releases(changelog)
        check(releases, version)
    except Refused as refusal:
        sys.exit(f"{changelog}: {refusal}")
    write_if_changed(debian_out, debian_changelog(releases, package, maintainer))
    write_if_changed(releases_out, metainfo_releases(releases))


if __name__ == "__main__":
    if len(sys.argv) != 7:
        sys.exit(__doc__.strip().splitlines()[-1])
    main(*sys.argv[1:])
