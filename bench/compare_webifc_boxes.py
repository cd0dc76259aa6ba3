#!/usr/bin/env python3
"""Compares the product boxes that web-ifc finds in an original file and in its export.

usage: compare_webifc_boxes.py ORIGINAL EXPORT   (the JSON lines of webifc_boxes.js)

Prints one JSON line: the share of the original's boxes that lie inside one of the
export's, the share of the export's boxes that equal the union of the original's boxes
inside them, the overall boxes' difference as a share of the original's diagonal, and
the triangle counts. Tolerances: 0.1 % of the original's diagonal.
"""
import json
import math
import sys


def load(path):
    with open(path) as f:
        return json.loads(f.read().strip().splitlines()[-1])['products']


def union(boxes):
    return [min(b[k] for b in boxes) for k in range(3)] + [max(b[k] for b in boxes) for k in range(3, 6)]


def inside(a, b, tol):
    return all(a[k] >= b[k] - tol for k in range(3)) and all(a[k] <= b[k] + tol for k in range(3, 6))


def main():
    original, exported = load(sys.argv[1]), load(sys.argv[2])
    if not original or not exported:
        print(json.dumps({'original_products': len(original), 'exported_products': len(exported)}))
        return
    whole = union(original)
    diagonal = math.dist(whole[:3], whole[3:])
    tol = 1e-3 * diagonal
    kept = sum(1 for o in original if any(inside(o, e, tol) for e in exported))
    equal = 0
    for e in exported:
        members = [o for o in original if inside(o, e, tol)]
        if members and all(abs(u - v) <= tol for u, v in zip(union(members), e)):
            equal += 1
    whole_exported = union(exported)
    print(json.dumps({
        'original_products': len(original), 'exported_products': len(exported),
        'original_inside_ours': round(kept / len(original), 4),
        'ours_equal_union': round(equal / len(exported), 4),
        'overall_box_difference': round(max(abs(u - v) for u, v in zip(whole, whole_exported)) / diagonal, 5),
        'original_triangles': int(sum(o[6] for o in original)),
        'exported_triangles': int(sum(e[6] for e in exported)),
    }))


if __name__ == '__main__':
    main()
