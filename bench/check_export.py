#!/usr/bin/env python3
"""Exports one file with `ifcbench export` and checks the result.

usage: check_export.py IFCBENCH IN OUT VERSION CHECKER

- the checker finds no error in OUT;
- the classes of OUT match the objects of `ifcbench bim IN` one for one, with one
  IFCPROJECT and one IFCOWNERHISTORY;
- `ifcbench read OUT` reads the instances that the export counted;
- `ifcbench bim OUT` transfers with the input's container and element counts (IFC2X3
  furnishing elements come back as custom elements) and, for IFC4, its with_prototype.
"""
import json
import subprocess
import sys

KEYWORDS = {'Site': 'IFCSITE', 'Building': 'IFCBUILDING', 'Storey': 'IFCBUILDINGSTOREY',
            'CompositeElement': 'IFCELEMENTASSEMBLY', 'Wall': 'IFCWALL', 'Slab': 'IFCSLAB', 'Door': 'IFCDOOR',
            'Window': 'IFCWINDOW', 'Beam': 'IFCBEAM', 'Column': 'IFCCOLUMN', 'Stair': 'IFCSTAIR',
            'Railing': 'IFCRAILING', 'Roof': 'IFCROOF', 'Plate': 'IFCPLATE', 'Furniture': 'IFCFURNITURE',
            'CustomGeometryElement': 'IFCBUILDINGELEMENTPROXY'}


def run_json(args):
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit('%s failed (%d): %s' % (' '.join(args), done.returncode, done.stderr[-2000:]))
    try:
        return json.loads(done.stdout)
    except ValueError:
        lines = [l for l in done.stdout.splitlines() if l.startswith('{')]
        return json.loads(lines[-1])


def main():
    bench, src, out, version, checker = sys.argv[1:6]
    version = int(version)
    failures = []

    exported = run_json([bench, 'export', src, out, '--version', str(version)])
    if not exported['transfer']:
        failures.append('transfer answered false')
    check = run_json([sys.executable, checker, out, '--json', '--max-errors', '10'])
    if check.get('errors_total', 1) != 0:
        failures.append('checker errors: %s %s' % (check.get('errors_by_kind'), check.get('errors', [])[:3]))

    source = run_json([bench, 'bim', src])
    classes = exported['classes']
    keywords = dict(KEYWORDS)
    if version == 0:
        keywords['Furniture'] = 'IFCFURNISHINGELEMENT'
    for kind, keyword in keywords.items():
        if classes.get(keyword, 0) != source['objects'][kind]:
            failures.append('%s: %d in the input, %d %s written' % (kind, source['objects'][kind],
                                                                 classes.get(keyword, 0), keyword))
    for keyword in ('IFCPROJECT', 'IFCOWNERHISTORY'):
        if classes.get(keyword, 0) != 1:
            failures.append('%d %s written' % (classes.get(keyword, 0), keyword))

    read = run_json([bench, 'read', out])
    if read['instances'] != exported['written']:
        failures.append('read %d instances of %d written' % (read['instances'], exported['written']))

    back = run_json([bench, 'bim', out])
    if not back['transfer']:
        failures.append('the written file does not transfer')
    expected = dict(source['objects'])
    if version == 0:
        expected['CustomGeometryElement'] += expected['Furniture']
        expected['Furniture'] = 0
    for kind, count in expected.items():
        if back['objects'].get(kind) != count:
            failures.append('read back: %s %s, expected %d' % (kind, back['objects'].get(kind), count))
    if version == 1 and back['with_prototype'] != source['with_prototype']:
        failures.append('read back: with_prototype %d, expected %d' % (back['with_prototype'],
                                                                      source['with_prototype']))
    print(json.dumps({'file': src, 'version': version, 'written': exported['written'],
                      'failures': failures}))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
