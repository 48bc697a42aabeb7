#!/usr/bin/python3
"""Runs every example of README.md and docs/*.md as written: each command line of
diurnal-temp-cli and of the examples/ scripts in the pages' indented blocks, and each ```python
block. They run from a copy of the repository's root (the samples copied, the build and the
examples linked), so that what they write stays out of the repository. A command line that ends
in "# refused" must exit with a status other than 0, every other one with 0; the lines that a
block shows after a command (its output, "…" standing for any text) must each be a line of what
the command printed or wrote (--output FILE, > FILE). The Python blocks of a page run one after
the other in one interpreter, as a reader types them. Lines that build, install or benchmark the
program are not run here, nor a line that ends in "# on a cluster" (it needs one).

    run_examples.py --root REPOSITORY --build BUILD [--python PYTHON] [PAGE…]
"""

import argparse
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

REFUSED = "# refused"
CLUSTER = "# on a cluster"
# The programs whose command lines are run: the command line, and the examples.
RUN = re.compile(r"^(build/cli/diurnal-temp-cli|examples/\S+\.py)(\s|$)")
ASSIGNMENT = re.compile(r"^[A-Z_][A-Z0-9_]*=\S*$")
TIMEOUT = 300


class Example:
    def __init__(self, page, line, command):
        self.page, self.line, self.command = page, line, command
        self.shown = []  # the lines shown after it

    def where(self):
        return f"{self.page}:{self.line}"


def program_of(command):
    """The command line without its leading VAR=value words."""
    words = command.split()
    while words and ASSIGNMENT.match(words[0]):
        words.pop(0)
    return " ".join(words)


def indented_blocks(text):
    """The indented code blocks of a page: lists of (line number, text without the indent)."""
    blocks, block, fenced, previous_blank = [], None, False, True
    for number, line in enumerate(text.split("\n"), 1):
        if line.startswith("```"):
            fenced = not fenced
            continue
        if fenced:
            continue
        if line.startswith("    ") and (block is not None or previous_blank):
            if block is None:
                block = []
                blocks.append(block)
            block.append((number, line[4:]))
        elif line.strip():
            block = None
        elif block is not None:
            block.append((number, ""))
        previous_blank = not line.strip()
    return blocks


def commands_of(page, blocks):
    """The examples to run, each with the lines shown after it."""
    examples = []
    for block in blocks:
        current, pending = None, None
        for number, line in block:
            if pending is not None:
                pending.command += "\n" + line
                if not line.rstrip().endswith("\\"):
                    pending = None
                continue
            if RUN.match(program_of(line)) and not line.rstrip().endswith(CLUSTER):
                current = Example(page, number, line)
                examples.append(current)
                if line.rstrip().endswith("\\"):
                    pending = current
            elif current is not None and line.strip():
                # A line that starts with a blank continues the line shown before it.
                if line.startswith(" ") and current.shown:
                    current.shown[-1] += line.strip()
                else:
                    current.shown.append(line.strip())
    return examples


def python_blocks(page, text):
    """The page's ```python blocks, each with where it starts."""
    blocks = []
    for match in re.finditer(r"^```python\n(.*?)^```", text, re.S | re.M):
        line = text[: match.start()].count("\n") + 2
        blocks.append((f"{page}:{line}", match.group(1)))
    return blocks


# Runs a page's blocks (JSON on standard input) in one namespace; a failure's traceback names the
# block by its page and line.
PYTHON_DRIVER = """
import json, sys
namespace = {"__name__": "__main__"}
for where, code in json.load(sys.stdin):
    exec(compile(code, where, "exec"), namespace)
"""


def pattern(shown):
    """A shown line as a pattern: "…" stands for any text."""
    return re.compile(".*".join(re.escape(part) for part in shown.split("…")))


def written_files(command, cwd):
    """The files a command line writes: after --output and after ">"."""
    words = shlex.split(command.replace("\\\n", " "), comments=True)
    files = []
    for i, word in enumerate(words[:-1]):
        if word in ("--output", ">"):
            files.append(cwd / words[i + 1])
    return files


def run_command(example, cwd, env):
    command = example.command.replace(REFUSED, "").rstrip()
    refused = example.command.rstrip().endswith(REFUSED)
    result = subprocess.run(["bash", "-c", command], cwd=cwd, env=env, capture_output=True,
                            text=True, timeout=TIMEOUT)
    failures = []
    if refused and result.returncode == 0:
        failures.append(f"{example.where()}: marked refused but exits 0: {command}")
    if not refused and result.returncode != 0:
        failures.append(f"{example.where()}: exits {result.returncode}: {command}\n"
                        f"{result.stderr.strip()[-2000:]}")
    output = result.stdout.split("\n")
    for path in written_files(command, cwd):
        if path.is_file() and path.suffix != ".nc":
            output += path.read_text(encoding="utf-8", errors="replace").split("\n")
    if refused:
        output += result.stderr.split("\n")
    for shown in example.shown:
        if shown.strip("… ") == "":
            continue
        expected = pattern(shown)
        if not any(expected.fullmatch(line) for line in output):
            failures.append(f"{example.where()}: the shown line is not in the output of "
                            f"{command}:\n    {shown}")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", type=Path, required=True)
    parser.add_argument("--build", type=Path, required=True)
    parser.add_argument("--python", default=sys.executable)
    parser.add_argument("pages", nargs="*")
    args = parser.parse_args()
    root, build = args.root.resolve(), args.build.resolve()
    pages = [Path(p) for p in args.pages] or [Path("README.md")] + sorted(
        Path(p).relative_to(root) for p in (root / "docs").glob("*.md"))

    examples, pythons = [], {}
    for page in pages:
        text = (root / page).read_text(encoding="utf-8")
        examples += commands_of(str(page), indented_blocks(text))
        if python_blocks(str(page), text):
            pythons[str(page)] = python_blocks(str(page), text)
    if not examples or not pythons:
        print("no examples found: the pages' layout is not what this test reads")
        return 1

    failures = []
    with tempfile.TemporaryDirectory(prefix="docs-examples-") as scratch:
        cwd = Path(scratch)
        shutil.copytree(root / "samples", cwd / "samples")
        (cwd / "build").symlink_to(build)
        (cwd / "examples").symlink_to(root / "examples")
        env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
        for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            env.pop(name, None)
        env["LANG"] = "C.UTF-8"
        env["PATH"] = f"{Path(args.python).parent}:{env.get('PATH', '')}"
        # A sanitizer build's module needs its runtime loaded before the interpreter.
        if os.environ.get("DIURNAL_PYTHON_PRELOAD"):
            env["LD_PRELOAD"] = os.environ["DIURNAL_PYTHON_PRELOAD"]
            env["ASAN_OPTIONS"] = "detect_leaks=0:abort_on_error=1"
        for example in examples:
            failures += run_command(example, cwd, env)
        python_env = dict(env, PYTHONPATH=str(build / "python"))
        for page, blocks in pythons.items():
            result = subprocess.run([args.python, "-c", PYTHON_DRIVER], cwd=cwd, env=python_env,
                                    input=json.dumps(blocks), capture_output=True, text=True,
                                    timeout=TIMEOUT)
            if result.returncode != 0:
                failures.append(f"{page}: a Python block fails:\n"
                                f"{result.stderr.strip()[-2000:]}")
    print(f"{len(examples)} command lines and the Python blocks of {len(pythons)} pages run")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
