#!/usr/bin/env python3
"""The web-ifc volume check of the export over a folder of IFC files (a benchmark, not a test).

usage: check_webifc_volumes.py MIROL_IFC CORPUS_DIR OUT_DIR [--list]
       (MIROL_WEBIFC_DIR: a folder holding node_modules/web-ifc; skipped when absent)

Every FILE.ifc of CORPUS_DIR is written by `mirol-ifc FILE OUT` as IFC4 and as IFC2X3; web-ifc
meshes the original and both outputs (webifc_boxes.js --volumes) and compare_webifc_volumes.py matches
the products by Name: wherever the original's mesh is closed, the volumes must agree within 1 %.
Prints one JSON line per file and schema and exits with 1 when a name differs, 0 otherwise
(77 when web-ifc is absent).
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import compare_webifc_volumes  # noqa: E402


def volumes(node_path, path):
    env = dict(os.environ, NODE_PATH=node_path)
    out = subprocess.run(['node', os.path.join(HERE, 'webifc_boxes.js'), '--volumes', path], env=env, check=True,
                         capture_output=True, text=True, timeout=1800).stdout
    return json.loads(out.strip().splitlines()[-1])['products']


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    if '--help' in sys.argv or '-h' in args or len(args) < 3:
        print(__doc__.strip())
        return 0 if '--help' in sys.argv or '-h' in args else 2
    mirol, corpus, out_dir = args[:3]
    webifc = os.environ.get('MIROL_WEBIFC_DIR', '')
    node_path = os.path.join(webifc, 'node_modules')
    if not webifc or not os.path.isdir(os.path.join(node_path, 'web-ifc')):
        print(json.dumps({'skipped': 'web-ifc not found (set MIROL_WEBIFC_DIR)'}))
        return 77
    os.makedirs(out_dir, exist_ok=True)
    failed = False
    for name in sorted(os.listdir(corpus)):
        if not name.endswith('.ifc'):
            continue
        stem = name[:-4]
        original = volumes(node_path, os.path.join(corpus, name))
        for schema, suffix in (('IFC4', '.ifc'), ('IFC2X3', '.ifc2x3.ifc')):
            out = os.path.join(out_dir, stem + '.out' + suffix)
            run = subprocess.run([mirol, os.path.join(corpus, name), out], capture_output=True, text=True, timeout=1800)
            if run.returncode != 0:
                print(json.dumps({'file': name, 'schema': schema, 'error': run.stderr.strip()[-300:]}))
                failed = True
                continue
            checked, differing = compare_webifc_volumes.compare(original, volumes(node_path, out), 0.01)
            failed = failed or bool(differing)
            shown = differing if '--list' in sys.argv else [d['name'] for d in differing]
            print(json.dumps({'file': name, 'schema': schema, 'names_checked': checked,
                              'names_agreeing': checked - len(differing), 'differing': shown}))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
