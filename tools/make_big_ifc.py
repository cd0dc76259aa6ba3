#!/usr/bin/env python3
"""Writes a large IFC file for benchmarks: the DATA section of an input file
repeated N times, the instance numbers of every copy shifted past the previous
copy (every #n outside string literals), so that all references stay valid.

    tools/make_big_ifc.py OUTPUT [--input FILE] [--copies N]

Defaults: the duplex model of the shared corpus, 40 copies (about 100 MB).
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_INPUT = os.path.normpath(os.path.join(HERE, '..', '..', 'shared', 'corpus', 'duplex.ifc'))

# a string literal ('' inside is an escaped apostrophe), a comment, or an instance name
TOKEN = re.compile(rb"'(?:[^']|'')*'|/\*.*?\*/|#(\d+)", re.S)


def split_sections(text):
    start = re.search(rb'\bDATA\s*;', text)
    if not start:
        raise SystemExit('no DATA section')
    # the ENDSEC; that closes DATA: the first one outside strings and comments after it
    pos = start.end()
    end = None
    scan = re.compile(rb"'(?:[^']|'')*'|/\*.*?\*/|\bENDSEC\s*;", re.S)
    for m in scan.finditer(text, pos):
        if m.group(0).startswith(b'ENDSEC'):
            end = m.start()
            break
    if end is None:
        raise SystemExit('DATA section is not closed')
    return text[:start.end()], text[start.end():end], text[end:]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('output')
    ap.add_argument('--input', default=DEFAULT_INPUT)
    ap.add_argument('--copies', type=int, default=40)
    args = ap.parse_args()

    with open(args.input, 'rb') as f:
        text = f.read()
    head, data, tail = split_sections(text)
    numbers = [int(m.group(1)) for m in TOKEN.finditer(data) if m.group(1)]
    if not numbers:
        raise SystemExit('no instances in DATA')
    step = max(numbers)

    def shifted(offset):
        def repl(m):
            if m.group(1) is None:
                return m.group(0)
            return b'#%d' % (int(m.group(1)) + offset)
        return TOKEN.sub(repl, data)

    with open(args.output, 'wb') as out:
        out.write(head)
        for k in range(args.copies):
            out.write(data if k == 0 else shifted(k * step))
        out.write(tail)
    size = os.path.getsize(args.output)
    print('%s: %d copies, %.1f MB' % (args.output, args.copies, size / 1e6), file=sys.stderr)


if __name__ == '__main__':
    main()
