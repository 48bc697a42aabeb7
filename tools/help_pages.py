#!/usr/bin/python3
"""Writes the options of every command, as diurnal-temp-cli's own help lists them, into the man
page (packaging/diurnal-temp-cli.1: SYNOPSIS and the options of OPTIONS) and into
docs/command-line.md (the section between its "options" markers), so that the three list the
same options, values, formats and defaults. With --check it changes nothing and fails while a
page differs from the help (ctest: help_pages).

    help_pages.py --cli build/cli/diurnal-temp-cli [--root REPOSITORY] [--check]
"""

import argparse
import os
import re
import subprocess
import sys
from pathlib import Path

MAN = Path("packaging/diurnal-temp-cli.1")
DOCS = Path("docs/command-line.md")
MAN_BEGIN = '.\\" Options: made by tools/help_pages.py from the help; edit the help, not this.'
MAN_END = '.\\" End of the options made from the help.'
DOCS_BEGIN = "<!-- options: made by tools/help_pages.py from the help; edit the help, not this -->"
DOCS_END = "<!-- end of the options made from the help -->"
OPTIONS_HEADING = re.compile(r"^Options \(.*\):$")


def help_text(cli, *args):
    env = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
    env["LANG"] = "C.UTF-8"
    return subprocess.run([cli, *args, "--help"], env=env, check=True, capture_output=True,
                          text=True).stdout


def usage_lines(text):
    """The usage of each command as the help breaks it, without the help's indent."""
    lines = text.split("\n\n")[0].split("\n")[1:]
    usages = []
    for line in lines:
        if line.startswith("  diurnal-temp-cli "):
            usages.append(line[2:])
        else:
            usages[-1] += "\n" + line[2:]
    return usages


def options(text):
    """The (synopsis, description) of every option in a command's help, --help left out."""
    lines = text.split("\n")
    start = next(i for i, line in enumerate(lines) if OPTIONS_HEADING.match(line)) + 1
    listed = []
    for line in lines[start:]:
        if not line.strip():
            break
        if line.startswith(" " * 16):
            listed[-1][1] += (" " if listed[-1][1] else "") + line.strip()
        else:
            synopsis, _, description = line[2:].partition("  ")
            listed.append([synopsis.strip(), description.strip()])
    return [(s, d) for s, d in listed if s != "--help"]


def commands(cli):
    """Each command with its usage and its options, in the help's order."""
    found = []
    for usage in usage_lines(help_text(cli)):
        name = usage.split()[1]
        if name.startswith("-"):
            continue
        text = help_text(cli, name)
        found.append((name, usage_lines(text)[0], options(text)))
    return found


# Characters that troff spells by name, so that the page reads the same without preconv.
MAN_NAMES = {"°": "\\(de", "…": "...", "–": "\\(en", "—": "\\(em", "≤": "\\(<=", "≥": "\\(>=",
             "×": "\\(mu", "·": "\\(md", "−": "\\-"}


def man_escaped(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    for character, name in MAN_NAMES.items():
        text = text.replace(character, name)
    return "\\&" + text if text.startswith((".", "'")) else text


def man_section(found):
    lines = [MAN_BEGIN]
    for name, _, listed in found:
        lines.append(f".SS {name}")
        for synopsis, description in listed:
            option, _, value = synopsis.partition(" ")
            lines.append(".TP")
            if option.startswith("-"):
                lines.append(f'.BI {man_escaped(option)} " {man_escaped(value)}"' if value
                             else f".B {man_escaped(option)}")
            else:
                lines.append(f".I {man_escaped(synopsis)}")
            lines.append(man_escaped(description))
    lines.append(MAN_END)
    return "\n".join(lines)


def man_synopsis(found):
    lines = [".nf"]
    for _, usage, _ in found:
        lines += [man_escaped(line) for line in usage.split("\n")]
    lines += [man_escaped("diurnal-temp-cli --help"), ".fi"]
    return "\n".join(lines)


def docs_section(found):
    lines = [DOCS_BEGIN, ""]
    for name, usage, listed in found:
        lines += [f"### {name}", ""] + ["    " + line for line in usage.split("\n")]
        lines += ["", "| option | description |", "|---|---|"]
        for synopsis, description in listed:
            cell = description.replace("|", "\\|")
            lines.append(f"| `{synopsis}` | {cell} |")
        lines.append("")
    lines.append(DOCS_END)
    return "\n".join(lines)


def replaced(text, begin, end, section, where):
    if begin not in text or end not in text:
        raise SystemExit(f"{where}: the markers of the options made from the help are missing")
    head, rest = text.split(begin, 1)
    tail = rest.split(end, 1)[1]
    return head + section + tail


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    found = commands(args.cli)

    man = (args.root / MAN).read_text(encoding="utf-8")
    man_new = replaced(man, MAN_BEGIN, MAN_END, man_section(found), MAN)
    man_new = re.sub(r"(?s)(\.SH SYNOPSIS\n).*?(?=\.SH )", lambda m: m.group(1) +
                     man_synopsis(found) + "\n", man_new, count=1)
    docs = (args.root / DOCS).read_text(encoding="utf-8")
    docs_new = replaced(docs, DOCS_BEGIN, DOCS_END, docs_section(found), DOCS)

    stale = [path for path, old, new in ((MAN, man, man_new), (DOCS, docs, docs_new))
             if old != new]
    if args.check:
        for path in stale:
            print(f"{path} does not list the options as the help does: run tools/help_pages.py "
                  f"--cli {args.cli}")
        return 1 if stale else 0
    (args.root / MAN).write_text(man_new, encoding="utf-8")
    (args.root / DOCS).write_text(docs_new, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
