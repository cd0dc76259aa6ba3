"""Loader of the schema table (schema.txt): the one description of the IFC schema
from which the schema classes, drivers, writers and enumeration tables are generated."""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_PATH = os.path.join(HERE, 'schema.txt')

SCALARS = ('string', 'real', 'integer', 'boolean', 'logical')


class Form:
    """Storage form of an attribute: [opt] [list of [list of]] base [target]."""

    def __init__(self, text):
        self.text = text
        words = text.split()
        self.optional = False
        self.depth = 0
        if words and words[0] == 'opt':
            self.optional = True
            words = words[1:]
        while words[:2] == ['list', 'of']:
            self.depth += 1
            words = words[2:]
        if not words:
            raise ValueError('bad form: %r' % text)
        self.base = words[0]
        self.target = None
        if self.base in ('enum', 'ref', 'select'):
            if len(words) != 2:
                raise ValueError('bad form: %r' % text)
            self.target = words[1]
        elif self.base not in SCALARS or len(words) != 1:
            raise ValueError('bad form: %r' % text)

    @property
    def is_entity_valued(self):
        return self.base in ('ref', 'select')

    def __repr__(self):
        return 'Form(%r)' % self.text


class Attribute:
    def __init__(self, name, form):
        self.name = name
        self.form = form


class Entity:
    def __init__(self, name, supertype, line):
        self.name = name
        self.supertype = supertype  # None for a root class
        self.line = line
        self.schemas = ['IFC2X3', 'IFC4', 'IFC4X3']
        self.visit = False
        self.attributes = []
        self.notes = []
        self.reader = 'plain'  # 'custom': the read driver's ReadAttributes is written by hand;
        #                        'ifc2x3': an IFC2X3 record is read in its own list (versions.txt)
        self.extra = {}  # further keyed lines, e.g. per-version facts

    def chain(self, table):
        """The class and its supertypes, from the class up to the root."""
        out = []
        e = self
        while e is not None:
            out.append(e)
            e = table.entities.get(e.supertype) if e.supertype else None
        return out

    def all_attributes(self, table):
        """Every attribute of the record in record order (supertype levels first)."""
        out = []
        for e in reversed(self.chain(table)):
            out.extend(e.attributes)
        return out


class Table:
    def __init__(self):
        self.enums = {}        # name -> [literals]
        self.typed = {}        # name -> Form
        self.selects = {}      # name -> [alternatives] (named select classes)
        self.plainselects = [] # selects held as the plain core select
        self.entities = {}     # name -> Entity, in table order (class tree order)

    def is_named_select(self, name):
        return name in self.selects

    def class_name(self, name):
        """C++ class of an entity (IFCSchema_<name>) or typed value (IFCSchema_<name>Entity)."""
        if name in self.typed:
            return 'IFCSchema_%sEntity' % name
        return 'IFCSchema_%s' % name

    def visited_classes(self):
        """Every class with a VisitEnter / VisitLeave pair, as (IFC name, C++ class), in the
        visitor's slot order: descending ASCII order of the C++ class name (typed values with
        their Entity ending), except that IfcStairType stands directly before IfcStair."""
        names = [(n, self.class_name(n)) for n in list(self.entities) + list(self.typed)]
        names.sort(key=lambda x: x[1], reverse=True)
        if 'IfcStairType' in self.entities and 'IfcStair' in self.entities:
            item = next(x for x in names if x[0] == 'IfcStairType')
            names.remove(item)
            names.insert([x[0] for x in names].index('IfcStair'), item)
        return names


def write_if_changed(path, text):
    """Writes a generated file unless it already holds text (so that an unchanged output
    keeps its time stamp and nothing that includes it is rebuilt). Answers whether it wrote."""
    os.makedirs(os.path.dirname(path) or '.', exist_ok=True)
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return False
    except OSError:
        pass
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)
    return True


class SchemaError(Exception):
    pass


def _table_lines(path):
    """The lines of a table file that carry data, with their line numbers."""
    with open(path, encoding='utf-8') as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip('\n')
            if line.strip() and not line.lstrip().startswith('#'):
                yield n, line


def _entity_line(line, current):
    """Key and value of an indented line, which belongs to the entity above it."""
    if current is None:
        raise SchemaError('indented line outside an entity')
    key, _, value = line.strip().partition(': ')
    return key, value


def load(path=DEFAULT_PATH):
    t = Table()
    current = None
    for n, line in _table_lines(path):
        try:
            if line.startswith('  '):
                key, value = _entity_line(line, current)
                if key == 'schemas':
                    current.schemas = value.split()
                elif key == 'visit':
                    current.visit = (value == 'all')
                elif key.startswith('attr '):
                    current.attributes.append(Attribute(key[5:], Form(value)))
                elif key == 'note':
                    current.notes.append(value)
                elif key == 'reader':
                    if value not in ('plain', 'custom', 'ifc2x3'):
                        raise SchemaError('bad reader kind %r' % value)
                    current.reader = value
                else:
                    current.extra.setdefault(key, []).append(value)
                continue
            current = None
            kind, _, rest = line.partition(' ')
            name, _, value = rest.partition(':')
            value = value.strip()
            if kind == 'enum':
                t.enums[name] = value.split()
            elif kind == 'typed':
                t.typed[name] = Form(value)
            elif kind == 'select':
                t.selects[name] = value.split()
            elif kind == 'plainselect':
                t.plainselects.append(name.strip())
            elif kind == 'entity':
                sup = value if value != '-' else None
                if name in t.entities:
                    raise SchemaError('duplicate entity %s' % name)
                current = Entity(name, sup, n)
                t.entities[name] = current
            else:
                raise SchemaError('unknown line kind %r' % kind)
        except (ValueError, SchemaError) as e:
            raise SchemaError('%s:%d: %s' % (path, n, e))
    check(t)
    return t


def check(t):
    """Fails on an unknown supertype, a cycle in the class tree or a reference to an unknown class."""
    for e in t.entities.values():
        if e.supertype and e.supertype not in t.entities:
            raise SchemaError('%s: unknown supertype %s' % (e.name, e.supertype))
    for e in t.entities.values():
        seen = set()
        x = e
        while x is not None:
            if x.name in seen:
                raise SchemaError('%s: cycle in the class tree' % e.name)
            seen.add(x.name)
            x = t.entities.get(x.supertype) if x.supertype else None
    selects = set(t.selects) | set(t.plainselects)
    for e in t.entities.values():
        for a in e.attributes:
            f = a.form
            if f.base == 'ref' and f.target not in t.entities:
                raise SchemaError('%s.%s: reference to unknown class %s' % (e.name, a.name, f.target))
            if f.base == 'select' and f.target not in selects:
                raise SchemaError('%s.%s: unknown select %s' % (e.name, a.name, f.target))
            if f.base == 'enum' and f.target not in t.enums:
                raise SchemaError('%s.%s: unknown enumeration %s' % (e.name, a.name, f.target))
    for s, alts in t.selects.items():
        for a in alts:
            if a not in t.entities and a not in t.typed:
                raise SchemaError('select %s: unknown alternative %s' % (s, a))


VERSIONS_PATH = os.path.join(HERE, 'versions.txt')

# Attributes of a published schema that the record holds under another name:
# (version, class of the record's chain, attribute of the version) -> record attribute.
# The writers write the record's value there; the readers of IFC2X3 records read it there.
RENAMES = {
    ('IFC2X3', 'IfcOrganization', 'Id'): 'Identification',
    ('IFC2X3', 'IfcPerson', 'Id'): 'Identification',
    ('IFC2X3', 'IfcProperty', 'Description'): 'Specification',
    ('IFC4', 'IfcProperty', 'Description'): 'Specification',
    ('IFC2X3', 'IfcAsymmetricIShapeProfileDef', 'OverallWidth'): 'BottomFlangeWidth',
    ('IFC2X3', 'IfcAsymmetricIShapeProfileDef', 'FlangeThickness'): 'BottomFlangeThickness',
    ('IFC2X3', 'IfcAsymmetricIShapeProfileDef', 'FilletRadius'): 'BottomFlangeFilletRadius',
    ('IFC2X3', 'IfcSpace', 'InteriorOrExteriorSpace'): 'PredefinedType',
    ('IFC2X3', 'IfcReinforcingBar', 'BarRole'): 'PredefinedType',
    ('IFC2X3', 'IfcRamp', 'ShapeType'): 'PredefinedType',
    ('IFC2X3', 'IfcRoof', 'ShapeType'): 'PredefinedType',
    ('IFC2X3', 'IfcStair', 'ShapeType'): 'PredefinedType',
    ('IFC2X3', 'IfcBuildingElementProxy', 'CompositionType'): 'PredefinedType',
    ('IFC2X3', 'IfcStairFlight', 'NumberOfRiser'): 'NumberOfRisers',
}


def record_name(table, version, entity, name):
    """The record attribute that holds attribute `name` of `entity` in `version`."""
    for c in entity.chain(table):
        r = RENAMES.get((version, c.name, name))
        if r:
            return r
    return name


class VersionEntity:
    """The record of one class in one published schema: every explicit attribute,
    supertypes first, in the schema's order."""

    def __init__(self, name):
        self.name = name
        self.attributes = []  # [VersionAttribute]


class VersionAttribute:
    def __init__(self, name, form, derived):
        self.name = name
        self.form = form        # Form (opt, list depth, base, target)
        self.derived = derived  # redeclared as derived: written "*"
        self.lower = 0          # the fewest elements of a list (its lower bound)


class VersionFacts:
    """The facts of one published schema (versions.txt)."""

    def __init__(self, name):
        self.name = name
        self.absent = set()    # classes of schema.txt that the schema does not have
        self.entities = {}     # name -> VersionEntity
        self.enums = {}        # name -> set of literals
        self.noenum = set()    # enumerations of schema.txt that the schema does not have
        self.notyped = set()   # typed values of schema.txt whose defined type the schema does not have

    def has_entity(self, name):
        return name in self.entities


class VersionTable:
    def __init__(self):
        self.versions = {}     # 'IFC2X3' / 'IFC4' -> VersionFacts


def load_versions(path=VERSIONS_PATH):
    """Reads the per-version facts of the published schemas."""
    vt = VersionTable()
    facts = None
    current = None
    for n, line in _table_lines(path):
        try:
            if line.startswith('  '):
                key, value = _entity_line(line, current)
                kind, _, name = key.partition(' ')
                if kind == 'lower':
                    found = [a for a in current.attributes if a.name == name]
                    if not found:
                        raise SchemaError('lower bound of unknown attribute %r' % name)
                    found[-1].lower = int(value)
                    continue
                if kind not in ('attr', 'derived'):
                    raise SchemaError('unknown attribute line %r' % key)
                current.attributes.append(VersionAttribute(name, Form(value), kind == 'derived'))
                continue
            current = None
            key, _, value = line.partition(':')
            value = value.strip()
            if key.startswith('version '):
                facts = VersionFacts(key[8:].strip())
                vt.versions[facts.name] = facts
                continue
            if facts is None:
                raise SchemaError('facts before a version line')
            if key == 'absent':
                facts.absent = set(value.split())
            elif key == 'noenum':
                facts.noenum = set(value.split())
            elif key == 'notyped':
                facts.notyped = set(value.split())
            elif key.startswith('entity '):
                current = VersionEntity(key[7:].strip())
                facts.entities[current.name] = current
            elif key.startswith('enum '):
                facts.enums[key[5:].strip()] = set(value.split())
            else:
                raise SchemaError('unknown line %r' % key)
        except (ValueError, SchemaError) as e:
            raise SchemaError('%s:%d: %s' % (path, n, e))
    return vt


if __name__ == '__main__':
    import sys
    tab = load(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_PATH)
    print('%d entities, %d typed values, %d selects, %d enumerations' %
          (len(tab.entities), len(tab.typed), len(tab.selects), len(tab.enums)))
