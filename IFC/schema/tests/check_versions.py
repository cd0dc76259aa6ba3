"""Checks the per-version facts of versions.txt against the published EXPRESS schemas.

    check_versions.py SHARED_DIR            compare (exit status 1 on a difference, 77 when
                                            SHARED_DIR has no schemas)
    check_versions.py SHARED_DIR --write    write versions.txt anew from the schemas

The schemas are read with the EXPRESS reader of SHARED_DIR/tools/ifccheck.py."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCHEMA_DIR = os.path.dirname(HERE)
sys.path.insert(0, SCHEMA_DIR)
import schema_table  # noqa: E402

VERSIONS = ('IFC2X3', 'IFC4')

SIMPLE = {'INTEGER': 'integer', 'REAL': 'real', 'NUMBER': 'real', 'BOOLEAN': 'boolean',
          'LOGICAL': 'logical', 'STRING': 'string', 'BINARY': 'string'}


def form_text(schema, typ, ck, names):
    """The type of an attribute in the form words of the schema table."""
    depth = 0
    while isinstance(typ, ck.AggT):
        depth += 1
        typ = typ.elem
    prefix = 'list of ' * depth
    if isinstance(typ, ck.SimpleT):
        return prefix + SIMPLE[typ.kind]
    r = schema.resolve(typ.name)
    if r is None:
        raise ValueError('unknown type %s' % typ.name)
    kind, d = r
    if kind == 'entity':
        return prefix + 'ref ' + names.get(typ.name.upper(), typ.name)
    if kind == 'enum':
        return prefix + 'enum ' + d.name
    if kind == 'select':
        return prefix + 'select ' + d.name
    inner = form_text(schema, d.underlying, ck, names)
    return prefix + inner


def lower_bound(schema, typ, ck):
    """The fewest elements of an aggregate type (0 for other types)."""
    while not isinstance(typ, ck.AggT):
        if isinstance(typ, ck.SimpleT):
            return 0
        r = schema.resolve(typ.name)
        if r is None or r[0] in ('entity', 'enum', 'select'):
            return 0
        typ = r[1].underlying
    lo = typ.lo or 0
    if typ.kind == 'ARRAY' and typ.hi is not None:
        return typ.hi - lo + 1
    return lo


def extract(shared_dir, table):
    sys.path.insert(0, os.path.join(shared_dir, 'tools'))
    import ifccheck as ck
    lines = ['# Per-version facts of the published IFC2X3 and IFC4 schemas, for the classes and',
             '# enumerations of schema.txt (written by tests/check_versions.py --write).',
             '#',
             '# version V                      the facts that follow are those of schema V',
             '# absent: CLASS ...              classes of schema.txt that V does not have',
             '# entity NAME                    a class that V has; its lines follow, indented:',
             '#   attr NAME: FORM              every explicit attribute, supertypes first, in order',
             '#   derived NAME: FORM           an attribute that V redeclares as derived (written "*")',
             '#   lower NAME: N                the fewest elements of the attribute\'s list (when N > 0)',
             '# enum NAME: LITERAL ...         literals of an enumeration in V (sorted)',
             '# noenum: NAME ...               enumerations of schema.txt that V does not have',
             '# notyped: NAME ...              typed values of schema.txt whose defined type V does not have',
             '#',
             '# FORM as in schema.txt; "opt" marks OPTIONAL, ref names the referenced entity.',
             '']
    for v in VERSIONS:
        s = ck.load_schema(v)
        names = {k: e.name for k, e in s.entities.items()}
        lines.append('version %s' % v)
        absent = [n for n in table.entities if n.upper() not in s.entities]
        lines.append('absent: ' + ' '.join(absent))
        used_enums = set(table.enums)
        for n in table.entities:
            e = s.entities.get(n.upper())
            if e is None:
                continue
            lines.append('entity %s' % e.name)
            for a in s.attrs(n.upper()):
                f = form_text(s, a.type, ck, names)
                if f.split()[-2:-1] == ['enum']:
                    used_enums.add(f.split()[-1])
                if a.derived:
                    lines.append('  derived %s: %s' % (a.name, f))
                else:
                    lines.append('  attr %s: %s%s' % (a.name, 'opt ' if a.optional else '', f))
                    lower = lower_bound(s, a.type, ck)
                    if lower > 0:
                        lines.append('  lower %s: %d' % (a.name, lower))
        missing = []
        for en in sorted(used_enums):
            d = s.types.get(en.upper())
            if d is None or d.form != 'enum':
                missing.append(en)
                continue
            lines.append('enum %s: %s' % (d.name, ' '.join(sorted(d.items))))
        lines.append('noenum: ' + ' '.join(missing))
        lines.append('notyped: ' + ' '.join(n for n in table.typed if n.upper() not in s.types))
        lines.append('')
    return '\n'.join(lines)


SKIPPED = 77  # the exit status of a check that cannot run


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    if '--write' not in argv and not os.path.isdir(os.path.join(argv[1], 'tools', 'schemas')):
        # without the shared material there is nothing to compare with (CTest: skipped)
        print('skipped: needs the shared test material (EXPRESS files), not found at %s' % argv[1])
        return SKIPPED
    table = schema_table.load()
    text = extract(argv[1], table)
    path = os.path.join(SCHEMA_DIR, 'versions.txt')
    if '--write' in argv:
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)
        return 0
    with open(path, encoding='utf-8') as f:
        have = f.read()
    if have != text:
        import difflib
        for line in list(difflib.unified_diff(have.splitlines(), text.splitlines(),
                                              'versions.txt', 'schemas', lineterm=''))[:60]:
            print(line)
        return 1
    # the loader reads it back
    vt = schema_table.load_versions()
    for v in VERSIONS:
        assert v in vt.versions, v
    print('versions.txt agrees with the published schemas')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
