#!/usr/bin/env python3
"""Checks the include graph of the hand-written sources against the package layering.

Usage: check_layers.py [--root DIR] [--graph]

Every .hxx/.cxx of a package folder (tests, bench, tools and fuzz left out) is read for
its #include lines; an included header is placed in the package whose folder holds it,
or, for a header generated at build time (not in the tree), in the package whose name
begins its file name (IFCSchema_..., IFCRM_..., IFCWM_..., IFCBase_...). Headers of no
package (Open CASCADE, Boost, the standard library) are not looked at.

The check fails (exit status 1) when
  - a package includes a package of a higher layer, or a package of its own layer that
    is not listed as below it (LAYERS below), or
  - the packages include one another in a cycle (always, also when the includes that
    close it are listed as known);
and prints each offending include as FILE:LINE: PACKAGE -> PACKAGE (HEADER).
--graph prints the package graph (edges with their include counts) as well; --known FILE
names the offences still to be removed, which are reported and do not fail unless they
close a cycle.
"""

import argparse
import os
import re
import sys

# The layers, from the bottom. A package may include any package of a lower layer; within
# one layer, only the pairs listed in SAME_LAYER_ORDER (lower first) may include each other
# in that one direction.
LAYERS = [
    ['Base'],
    ['P21'],
    ['Algo'],
    ['ModelData', 'ModelAlgo'],
    ['IFCSchema'],
    ['IFCBase'],
    ['IFCRM', 'IFCWM'],
    ['IFCWG'],
    ['IFCG'],
    ['IFCGGeom'],
    ['IFCGTopo'],
    ['IFCWGGeom'],
    ['IFCWGTopo'],
    ['IFCBIM', 'IFCModelG'],
    ['IFCBIMW', 'IFCModelWG'],
    ['IFC'],
    ['IFCExport'],
]

# Directions allowed inside one layer: (lower, upper) means upper may include lower.
SAME_LAYER_ORDER = [
    ('ModelData', 'ModelAlgo'),
]

# Pairs that the layer order would allow and that must not be: the write geometry never
# includes the read geometry (what both need lives below both).
FORBIDDEN = {(w, r) for w in ('IFCWG', 'IFCWGGeom', 'IFCWGTopo') for r in ('IFCG', 'IFCGGeom', 'IFCGTopo')}

# Package folders, relative to the root.
PACKAGE_ROOTS = [('MirolCore', ['Base', 'P21', 'Algo', 'ModelData', 'ModelAlgo']),
                 ('IFC/src', [p for layer in LAYERS[4:] for p in layer])]

SKIPPED_FOLDERS = {'tests', 'java'}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def package_files(root):
    """[(package, path)] of every hand-written source of every package."""
    out = []
    for base, packages in PACKAGE_ROOTS:
        for pkg in packages:
            folder = os.path.join(root, base, pkg)
            if not os.path.isdir(folder):
                continue
            for dirpath, dirnames, filenames in os.walk(folder):
                dirnames[:] = sorted(d for d in dirnames if d not in SKIPPED_FOLDERS)
                for name in sorted(filenames):
                    if name.endswith(('.hxx', '.cxx', '.hpp', '.cpp', '.h')):
                        out.append((pkg, os.path.join(dirpath, name)))
    return out


def header_package(header, owners, prefixes):
    name = os.path.basename(header)
    if name in owners:
        return owners[name]
    for prefix in prefixes:
        if name.startswith(prefix + '_'):
            return prefix
    return None


def rank_table():
    rank = {}
    for i, layer in enumerate(LAYERS):
        for pkg in layer:
            rank[pkg] = i
    return rank


def allowed(src, dst, rank):
    if src == dst:
        return True
    if (src, dst) in FORBIDDEN:
        return False
    if rank[dst] < rank[src]:
        return True
    if rank[dst] == rank[src]:
        return (dst, src) in SAME_LAYER_ORDER
    return False


def find_cycles(edges):
    """The strongly connected components of more than one package (Tarjan)."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    result = []
    counter = [0]
    nodes = sorted(set(edges) | {d for s in edges for d in edges[s]})

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                result.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in nodes:
        if v not in index:
            visit(v)
    return result


KNOWN_HEADER = '''# Includes against the package layering that are still to be removed (tools/check_layers.py).
# One per line: FILE: PACKAGE -> PACKAGE (HEADER). A new offence fails the check; remove a
# line once its include is gone (or rewrite the list: check_layers.py --known FILE --write-known).
'''


def read_known(path):
    """The includes listed in the file of known offences: FILE: SRC -> DST (HEADER) lines."""
    known = set()
    if not path or not os.path.exists(path):
        return known
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.split('#', 1)[0].strip()
            if line:
                known.add(' '.join(line.split()))
    return known


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.normpath(os.path.join(os.path.dirname(__file__), '..')))
    parser.add_argument('--known', help='file of the offending includes still to be removed')
    parser.add_argument('--graph', action='store_true')
    parser.add_argument('--write-known', action='store_true',
                        help='rewrite the --known file with the offences found now')
    args = parser.parse_args(argv)

    rank = rank_table()
    files = package_files(args.root)
    owners = {}
    for pkg, path in files:
        owners[os.path.basename(path)] = pkg
    prefixes = sorted(rank, key=len, reverse=True)

    edges = {}      # package -> {package: [(file, line, header)]}
    for pkg, path in files:
        with open(path, encoding='utf-8', errors='replace') as f:
            for n, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                dst = header_package(m.group(1), owners, prefixes)
                if dst is None or dst == pkg:
                    continue
                rel = os.path.relpath(path, args.root)
                edges.setdefault(pkg, {}).setdefault(dst, []).append((rel, n, m.group(1)))

    known = read_known(args.known)
    seen = set()
    offences = 0
    new = 0
    for src in sorted(edges, key=lambda p: (rank[p], p)):
        for dst in sorted(edges[src], key=lambda p: (rank[p], p)):
            if allowed(src, dst, rank):
                continue
            for rel, n, header in edges[src][dst]:
                key = '%s: %s -> %s (%s)' % (rel, src, dst, header)
                seen.add(key)
                offences += 1
                if key in known:
                    print('known: %s:%d: %s -> %s (%s)' % (rel, n, src, dst, header))
                else:
                    print('%s:%d: %s -> %s (%s): include against the layering' % (rel, n, src, dst, header))
                    new += 1

    if args.write_known and args.known:
        with open(args.known, 'w', encoding='utf-8') as f:
            f.write(KNOWN_HEADER)
            for key in sorted(seen):
                f.write(key + '\n')
        known = seen
        new = 0

    for key in sorted(known - seen):
        print('gone (remove it from the list of known offences): %s' % key)

    # Every cycle has at least one include against the layer order, listed above; a cycle
    # fails the check on its own, whether or not those includes are known.
    cycles = find_cycles({s: set(d) for s, d in edges.items()})
    for comp in cycles:
        print('cycle between packages: %s' % ' '.join(sorted(comp, key=lambda p: (rank[p], p))))

    if args.graph:
        for src in sorted(edges, key=lambda p: (rank[p], p)):
            for dst in sorted(edges[src], key=lambda p: (rank[p], p)):
                print('edge %s -> %s: %d' % (src, dst, len(edges[src][dst])))

    print('layering: %d packages, %d include(s) against the layering (%d known, %d new), %d cycle(s)'
          % (len(rank), offences, offences - new, new, len(cycles)))
    return 1 if new or cycles else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
