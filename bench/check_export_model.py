#!/usr/bin/env python3
"""Exports one file with `ifcbench export --model` and checks the result.

usage: check_export_model.py IFCBENCH IN OUT VERSION CHECKER [WEB_IFC_DIR [--boxes-only]]
       check_export_model.py --malformed IFCBENCH IN OUT CHECKER

- the checker finds no error in OUT, and `ifcbench read OUT` reads the written instances;
- proxies and element_assemblies equal the part visits and assemblies of one walk of the
  product-structure model (`ifcbench bim IN --model`), and OUT holds as many
  IFCBUILDINGELEMENTPROXY and IFCELEMENTASSEMBLY instances;
- an IFC2X3 file holds no "AdvancedBrep"; `--serial` writes the same classes;
- with web-ifc: at least 90 % of OUT's product boxes (world frame) lie inside a product box
  of IN, the overall boxes agree within 1 % of IN's diagonal, and OUT has half to double
  IN's triangles. --boxes-only keeps the first of these three only, for a file whose
  reading leaves some of its geometry out of the product structure (a site's terrain,
  classes that the reading does not convert).
--malformed: the export of a broken file ends without a crash, in both versions, and a
file that it writes is valid.
"""
import json
import math
import os
import subprocess
import sys


def run(args):
    return subprocess.run(args, capture_output=True, text=True)


def last_json(text):
    try:
        return json.loads(text)
    except ValueError:
        pass
    lines = [l for l in text.splitlines() if l.startswith('{')]
    return json.loads(lines[-1]) if lines else None


def run_json(args):
    done = run(args)
    if done.returncode != 0:
        sys.exit('%s failed (%d): %s' % (' '.join(args), done.returncode, done.stderr[-2000:]))
    return last_json(done.stdout)


def checker_errors(checker, path):
    check = run_json([sys.executable, checker, path, '--json', '--max-errors', '10'])
    if check.get('errors_total', 1) != 0:
        return ['checker errors in %s: %s %s' % (path, check.get('errors_by_kind'), check.get('errors', [])[:3])]
    return []


def diagonal(box):
    return math.sqrt(sum((box[k + 3] - box[k]) ** 2 for k in range(3)))


def inside(inner, outer, eps):
    return all(outer[k] - eps <= inner[k] and inner[k + 3] <= outer[k + 3] + eps for k in range(3))


def web_ifc_products(web_ifc, paths):
    """Boxes, overall box and triangles of each file, by bench/webifc_boxes.js."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'webifc_boxes.js')
    env = dict(os.environ, NODE_PATH=os.path.join(web_ifc, 'node_modules'))
    done = subprocess.run(['node', script] + paths, capture_output=True, text=True, env=env)
    if done.returncode != 0:
        return None, done.stderr[-1000:]
    results = []
    for line in done.stdout.splitlines():
        if line.startswith('{'):
            products = json.loads(line)['products']
            boxes = [p[:6] for p in products]
            overall = ([min(b[k] for b in boxes) for k in range(3)] + [max(b[k] for b in boxes) for k in range(3, 6)]
                       if boxes else None)
            results.append({'boxes': boxes, 'overall': overall, 'triangles': sum(p[6] for p in products)})
    return results, None


def compare_geometry(web_ifc, src, out, boxes_only):
    results, error = web_ifc_products(web_ifc, [src, out])
    if error is not None or len(results) != 2:
        return ['web-ifc failed: %s' % error]
    original, ours = results
    failures = []
    if not original['boxes']:
        return failures if not ours['boxes'] else ['web-ifc finds geometry in OUT only']
    size = diagonal(original['overall'])
    eps = 1e-3 * size + 1e-9
    found = sum(1 for box in ours['boxes'] if any(inside(box, o, eps) for o in original['boxes']))
    if found < 0.9 * len(ours['boxes']):
        failures.append('web-ifc: %d of %d product boxes inside one of the original' % (found, len(ours['boxes'])))
    if boxes_only:
        return failures
    if ours['boxes'] and max(abs(a - b) for a, b in zip(ours['overall'], original['overall'])) > 0.01 * size:
        failures.append('web-ifc: overall box %s, original %s' % (ours['overall'], original['overall']))
    if not 0.5 * original['triangles'] <= ours['triangles'] <= 2 * original['triangles']:
        failures.append('web-ifc: %d triangles, original %d' % (ours['triangles'], original['triangles']))
    return failures


def malformed(bench, src, out, checker):
    failures = []
    for version in ('0', '1'):
        done = run([bench, 'export', src, out, '--model', '--version', version])
        if done.returncode not in (0, 1):
            failures.append('version %s ended with %d: %s' % (version, done.returncode, done.stderr[-500:]))
        elif done.returncode == 0:
            failures += checker_errors(checker, out)
    print(json.dumps({'file': src, 'failures': failures}))
    return 1 if failures else 0


def main():
    checker = sys.argv[5] if len(sys.argv) > 5 else None  # the schema checker, in both forms
    if checker and not os.path.exists(checker):
        # without the shared test material there is no checker (CTest: skipped)
        print('skipped: needs the shared test material (schema checker), not found at %s' % checker)
        return 77
    if sys.argv[1] == '--malformed':
        return malformed(*sys.argv[2:6])
    bench, src, out, version, checker = sys.argv[1:6]
    web_ifc = sys.argv[6] if len(sys.argv) > 6 else None
    boxes_only = '--boxes-only' in sys.argv[7:]
    failures = []

    exported = run_json([bench, 'export', src, out, '--model', '--version', version])
    if not exported['transfer']:
        failures.append('transfer answered false')
    failures += checker_errors(checker, out)
    classes = exported['classes']

    walk = run_json([bench, 'bim', src, '--model'])
    for field, count, keyword in (('proxies', walk['model_part_visits'], 'IFCBUILDINGELEMENTPROXY'),
                                  ('element_assemblies', walk['model_assemblies'], 'IFCELEMENTASSEMBLY')):
        if exported[field] != count:
            failures.append('%s %d, the walk %d' % (field, exported[field], count))
        if classes.get(keyword, 0) != exported[field]:
            failures.append('%d %s written for %s %d' % (classes.get(keyword, 0), keyword, field, exported[field]))
    if exported['instance_relations'] != classes.get('IFCRELAGGREGATES', 0) - 1:
        failures.append('instance_relations %d, %d IFCRELAGGREGATES written' % (exported['instance_relations'],
                                                                             classes.get('IFCRELAGGREGATES', 0)))
    for keyword in ('IFCPROJECT', 'IFCOWNERHISTORY', 'IFCBUILDING'):
        if classes.get(keyword, 0) != 1:
            failures.append('%d %s written' % (classes.get(keyword, 0), keyword))
    if version == '0':
        with open(out, encoding='latin-1') as text:
            if "'AdvancedBrep'" in text.read():
                failures.append('"AdvancedBrep" in an IFC2X3 file')

    read = run_json([bench, 'read', out])
    if read['instances'] != exported['written']:
        failures.append('read %d instances of %d written' % (read['instances'], exported['written']))

    serial = run_json([bench, 'export', src, out + '.serial.ifc', '--model', '--version', version, '--serial'])
    if serial['classes'] != classes:
        failures.append('--serial writes other classes: %s' % {k: (classes.get(k), serial['classes'].get(k))
                                                              for k in set(classes) | set(serial['classes'])
                                                              if classes.get(k) != serial['classes'].get(k)})
    if web_ifc:
        failures += compare_geometry(web_ifc, src, out, boxes_only)

    print(json.dumps({'file': src, 'version': int(version), 'written': exported['written'],
                      'proxies': exported['proxies'], 'failures': failures}))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
