#!/usr/bin/env python3
"""Compares the product volumes web-ifc meshes in an original file and in its export.

usage: compare_webifc_volumes.py ORIGINAL EXPORT [--tolerance 0.01] [--list]
       (the JSON lines of webifc_boxes.js --volumes)

Products are matched by Name; a name held by several products is matched by its volumes
in sorted order. Only the names whose every product has a closed mesh in the original are
checked. Prints one JSON line: the names checked, those whose volumes agree within the
relative tolerance, and (with --list, or always for at most 20) the names that do not.
"""
import json
import sys
from collections import defaultdict


def load(path):
    with open(path) as f:
        return json.loads(f.read().strip().splitlines()[-1])['products']


def by_name(products):
    names = defaultdict(list)
    for p in products:
        names[p['name']].append(p)
    return names


def compare(original, exported, tolerance):
    ours = by_name(exported)
    checked, failed = 0, []
    for name, products in sorted(by_name(original).items()):
        if not all(p['closed'] for p in products):
            continue
        checked += 1
        want = sorted(abs(p['volume']) for p in products)
        signed = [p['volume'] for p in ours.get(name, [])]
        got = sorted(signed)
        got_abs = sorted(abs(v) for v in signed)
        ok = len(got) == len(want) and all(v > 0 for v in got) and all(
            abs(g - w) <= tolerance * max(abs(w), 1e-12) for g, w in zip(got_abs, want))
        if not ok:
            failed.append({'name': name, 'original': [round(v, 6) for v in want],
                           'exported': [round(v, 6) for v in got]})
    return checked, failed


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    tolerance = 0.01
    if '--tolerance' in sys.argv:
        tolerance = float(sys.argv[sys.argv.index('--tolerance') + 1])
        args = [a for a in args if a != sys.argv[sys.argv.index('--tolerance') + 1]]
    checked, failed = compare(load(args[0]), load(args[1]), tolerance)
    shown = failed if '--list' in sys.argv else failed[:20]
    print(json.dumps({'names_checked': checked, 'names_agreeing': checked - len(failed),
                      'names_differing': len(failed), 'differing': shown}))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
