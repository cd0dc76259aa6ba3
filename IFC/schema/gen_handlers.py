#!/usr/bin/env python3
"""Generator of the geometry handlers of IFCG_DriverDispatcher from their table
(IFC/src/IFCGTopo/IFCG_DriverDispatcher_Handlers.txt, format at its top): the declarations of
all of them, the definitions of those that only call a converter.

Usage: gen_handlers.py <table> <output-dir>

Generated files (namespace mirol::internal):
  IFCG_DriverDispatcher_Handlers.cxx   one IFCG_DriverDispatcher::VisitEnter a class of the table
                                       that calls a converter
  IFCG_DriverDispatcher_Handlers.hxx   the declarations of every class of the table, by section;
                                       IFCG_DriverDispatcher.hxx includes it inside the class body
                                       (so it has no guard)

The table is checked against the schema table: every class must be an entity of schema.txt,
and none may stand twice. A handler written by hand (convention own) must be defined in the
source the table names, beside the table.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import schema_table  # noqa: E402

OUTPUT = 'IFCG_DriverDispatcher_Handlers.cxx'
DECLARATIONS = 'IFCG_DriverDispatcher_Handlers.hxx'

# The body of a handler for each calling convention (%s: the converter).
CONVENTIONS = {
    'scope': ['  %s (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));'],
    'dispatcher': ['  %s (*this, theEntity);'],
    'generator': ['  const auto aHold = Hold (theEntity);',
                  '  Result() = %s (Generator(), theEntity, Entity());'],
    'generator-context': ['  const auto aHold = Hold (theEntity);',
                          '  Result() = %s (Generator(), theEntity, Entity(), DriverContext());'],
    'unit': ['  const auto aHold = Hold (theEntity);',
             '  Result() = %s (theEntity, Generator().UnitCoef());'],
    'unit-angle': ['  const auto aHold = Hold (theEntity);',
                   '  Result() = %s (theEntity, Generator().UnitCoef(), Generator().AngleCoef());'],
    'unit-error': ['  const auto aHold = Hold (theEntity);',
                   '  const char* anError = nullptr;',
                   '  const Handle (Standard_Transient) aResult = %s (theEntity, Generator().UnitCoef(), anError);',
                   '  if (!aResult.IsNull()) {',
                   '    Result() = aResult;',
                   '  } else if (anError != nullptr) {',
                   '    AddFailMessage (Generator(), Entity(), anError);',
                   '  }'],
    'solid': ['  const auto aHold = Hold (theEntity);',
              '  const TopoDS_Shape aSolid = %s (theEntity, Generator(), Entity());',
              '  if (!aSolid.IsNull()) {',
              '    Result() = new TopoDS_HShape (aSolid);',
              '  }'],
}

# A handler with logic of its own: the table names its source, which defines it.
OWN = 'own'

# The headers that the bodies of a convention need beside the converters' own.
CONVENTION_HEADERS = {
    'unit-error': ['IFCG_Paste.hxx'],
    'solid': ['TopoDS_HShape.hxx'],
}


class Section:
    def __init__(self, headers, title):
        self.headers = headers
        self.title = title
        self.lines = []   # ('comment', text) or ('handler', class, convention, converter)


def fail(path, number, text):
    sys.exit('%s:%d: %s' % (path, number, text))


def check_own(path, number, name, source):
    """A handler written by hand: its source, beside the table, must define it."""
    if not re.match(r'^IFCG_DriverDispatcher_\w+\.cxx$', source):
        fail(path, number, '%s is no IFCG_DriverDispatcher_*.cxx source' % source)
    source_path = os.path.join(os.path.dirname(os.path.abspath(path)), source)
    if not os.path.isfile(source_path):
        fail(path, number, 'no source %s beside the table' % source)
    with open(source_path, encoding='utf-8') as f:
        text = f.read()
    if not re.search(r'\bIFCG_DriverDispatcher::VisitEnter \(const IFCSchema_%s&' % name, text):
        fail(path, number, '%s does not define the handler of %s' % (source, name))


def read_table(path, entities):
    sections = []
    seen = set()
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line.strip():
                continue
            if line.startswith('#'):
                if sections:
                    sections[-1].lines.append(('comment', line[1:].strip()))
                continue
            header = re.match(r'^\[([^\]]+)\]\s+(.+)$', line)
            if header:
                headers = [] if header.group(1).strip() == '-' else header.group(1).split()
                sections.append(Section(headers, header.group(2).strip()))
                continue
            fields = line.split()
            if len(fields) != 3 or not sections:
                fail(path, number, 'expected "IFC class  convention  converter" inside a section')
            name, convention, converter = fields
            if convention not in CONVENTIONS and convention != OWN:
                fail(path, number, 'unknown convention %s' % convention)
            if name not in entities:
                fail(path, number, '%s is no entity of the schema table' % name)
            if name in seen:
                fail(path, number, '%s stands twice' % name)
            if convention == OWN:
                check_own(path, number, name, converter)
            elif not re.match(r'^[A-Za-z_][\w:]*$', converter):
                fail(path, number, 'the converter %s is no C++ name' % converter)
            seen.add(name)
            sections[-1].lines.append(('handler', name, convention, converter))
    return sections


def generate(sections, table_name):
    headers = {h for s in sections for h in s.headers}
    headers |= {h for s in sections for l in s.lines if l[0] == 'handler' for h in CONVENTION_HEADERS.get(l[2], [])}
    headers = sorted(headers)
    classes = sorted({l[1] for s in sections for l in s.lines if l[0] == 'handler' and l[2] != OWN})
    out = ['// Generated by gen_handlers.py from %s; do not edit.' % table_name,
           '#include <IFCG_DriverDispatcher.hxx>', '']
    out += ['#include <%s>' % h for h in headers]
    out += ['']
    out += ['#include <IFCSchema_%s.hxx>' % c for c in classes]
    out += ['', 'namespace mirol {', 'namespace internal {']
    for section in sections:
        out += ['', '// %s' % section.title]
        for line in section.lines:
            if line[0] == 'comment':
                out.append('// %s' % line[1] if line[1] else '//')
                continue
            _, name, convention, converter = line
            if convention == OWN:
                out.append('// %s: %s' % (name, converter))
                continue
            out += ['', 'bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_%s& theEntity)' % name, '{']
            out += [body % converter if '%s' in body else body for body in CONVENTIONS[convention]]
            out += ['  return false;', '}']
    out += ['', '}', '}', '']
    return '\n'.join(out)


def generate_declarations(sections, table_name):
    out = ['// Generated by gen_handlers.py from %s; do not edit.' % table_name,
           '// Included inside the body of the class IFCG_DriverDispatcher (no include guard).']
    for section in sections:
        out += ['', '// %s' % section.title]
        out += ['bool VisitEnter (const IFCSchema_%s& theEntity) override;' % line[1]
                for line in section.lines if line[0] == 'handler']
    return '\n'.join(out) + '\n'


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    table_path, out_dir = sys.argv[1], sys.argv[2]
    entities = schema_table.load().entities
    sections = read_table(table_path, entities)
    text = generate(sections, os.path.basename(table_path))
    schema_table.write_if_changed(os.path.join(out_dir, OUTPUT), text)
    declarations = generate_declarations(sections, os.path.basename(table_path))
    schema_table.write_if_changed(os.path.join(out_dir, DECLARATIONS), declarations)


if __name__ == '__main__':
    main()
