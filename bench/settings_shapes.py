#!/usr/bin/env python3
"""Writes MERIDOLA.INI files of one size and different shapes, each holding every key the
program reads (after the rest, so that nothing is found early).
Usage: settings_shapes.py <folder> <megabytes>
Makes <folder>/<shape>/MERIDOLA.INI for the shapes:
  tiny   the program's keys alone
  one    one big section of notes, then the keys
  many   small sections of two keys each (about 290,000 in 20 MB), then the keys
  cr     like "one", its lines ending in CR alone (old Mac editors)
  crlf   like "many", its lines ending in CR LF (Windows)"""
import os
import sys

KEYS = (["[POSITION]", "Centre=0", 'Left=" 4305"', 'Top=" 2910"', "[EXCLAM]"]
        + ["%d=Greeting %d" % (k, k) for k in range(10)]
        + ["[PUNCTUATION]", "Mark=!", "[DESCRIPTION]"] + ["%d=bit" % k for k in range(4)]
        + ["[MERIDOLA]"] + ["%d=about" % k for k in range(4)]
        + ["[DIGITAL]", "Show=1", "Shade=0", "[ON_TOP]", "Float=0", "[TITLEBAR]", "On=0",
           "Style=0", "[CEDANT]", "pre=0", "ante=1"])


def body(shape, size):
    lines, total, i = [], 0, 0
    if shape in ("one", "cr"):
        lines.append("[NOTES]")
        while total < size:
            line = "note%d=%s" % (i, "n" * 60)
            lines.append(line)
            total += len(line) + 1
            i += 1
    elif shape in ("many", "crlf"):
        while total < size:
            group = ["[S%d]" % i, "a=%d" % i, "b=%s" % ("n" * 52)]
            lines += group
            total += sum(len(g) + 1 for g in group)
            i += 1
    return lines


def main():
    folder, mb = sys.argv[1], int(sys.argv[2])
    for shape in ("tiny", "one", "many", "cr", "crlf"):
        end = {"cr": "\r", "crlf": "\r\n"}.get(shape, "\n")
        os.makedirs(os.path.join(folder, shape), exist_ok=True)
        with open(os.path.join(folder, shape, "MERIDOLA.INI"), "w", newline="") as f:
            f.write(end.join(body(shape, mb * 1024 * 1024) + KEYS) + end)


main()
