#!/usr/bin/env python3
"""Writes the class-name visitor of ifcbench geom from the schema table:
IfcbenchClassName (entity) gives the IFC name of the entity's own class."""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'IFC', 'schema'))
import schema_table  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--out', required=True)
    args = parser.parse_args()
    table = schema_table.load()
    classes = table.visited_classes()
    lines = ['// Generated from the schema table by bench/gen_class_names.py; do not edit.',
             '#include <IFCBase_EntityVisitor.hxx>', '#include <IFCSchema_Classes.hxx>', '',
             'namespace {', '', 'using namespace mirol::internal;', '',
             '//! Records the class of the first VisitEnter (the entity\'s own class) and stops there.',
             'class ClassNameVisitor : public IFCBase_EntityVisitor', '{', 'public:',
             '  const char* Name = "";']
    for ifc_name, cpp in classes:
        lines.append('  bool VisitEnter (const %s&) override { Name = "%s"; return false; }' % (cpp, ifc_name))
    lines += ['};', '', '}', '',
              'const char* IfcbenchClassName (const mirol::internal::IFCSchema_BaseEntity& theEntity)', '{',
              '  ClassNameVisitor aVisitor;', '  theEntity.Accept (aVisitor, false);', '  return aVisitor.Name;', '}', '']
    schema_table.write_if_changed(args.out, '\n'.join(lines))


if __name__ == '__main__':
    main()
