#!/usr/bin/env python3
"""Generator of the Part 21 read drivers from the schema table (schema.txt).

Run by CMake at build time (IFC/schema/Readers.cmake); the generated C++ is not committed.
Everything goes into one output folder (MIROLIFC_GENERATED_DIR), namespace mirol::internal.

Generated files:
  IFCRM_GeneratedDrivers.hxx       declarations of every driver operation (explicit
                                   specialisations of P21RM_EntityDriver<T> and
                                   P21RM_ValueEntityDriver<T>) and of the generated readers
                                   IFCRM_GeneratedReader<T>::ReadOwn / ReadAttributes.
  IFCRM_GeneratedDrivers_NN.cxx    per entity class T (CHUNKS files):
                                     IFCRM_GeneratedReader<T>::ReadOwn: T's own attributes of the
                                       newest schema, in order, each with its reader;
                                     IFCRM_GeneratedReader<T>::ReadAttributes: the reading protocol
                                       (supertype driver when withSupertypes, class check, ReadOwn);
                                     P21RM_EntityDriver<T>::CreateEntity;
                                     P21RM_EntityDriver<T>::ReadAttributes, unless the table marks
                                       the class `reader: custom`.
  IFCRM_GeneratedValueDrivers.cxx  the drivers of the typed values.
  IFCRM_GeneratedRegistry.cxx      IFCRM_RegisterDrivers: every keyword with its driver.
  IFCRM_GeneratedAttributeNames.cxx
                                   IFCRM_DescribeAttribute: the name and optionality of each
                                   attribute of each entity keyword, per schema version (the
                                   lists of versions.txt for IFC2X3 and IFC4, of schema.txt for
                                   IFC4X3), for the summaries of values that did not read.
  tests/IFCRM_GeneratedCompleteness.cxx
                                   a test that reads one record per entity keyword with every
                                   attribute given and checks that no attribute kept its default.

Classes whose IFC2X3 record has its own list: an entity line with `  reader: ifc2x3` gets a
P21RM_EntityDriver<T>::ReadAttributes that reads an IFC2X3 record in the class's list of
versions.txt, each attribute into the record attribute of its name (schema_table.RENAMES for
the renamed ones), values the record does not keep read and dropped, renamed enumerations
converted by literal name (gen_ifc2x3_driver); the other versions read the newest list.

Hand-written drivers: an entity line of the table with `  reader: custom` gets everything above
except the definition of P21RM_EntityDriver<T>::ReadAttributes, which is written by hand in
IFC/src/IFCRM/IFCRM_VersionConversions.cxx (docs/reading.md). The generator checks that file:
every custom driver is defined there exactly once, and no other driver is.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import schema_table  # noqa: E402

CHUNKS = 8
NOTE = '// Generated from the schema table by gen_readers.py; do not edit.\n'
DRIVERS_DIR = os.path.normpath(os.path.join(HERE, '..', 'src', 'IFCRM'))

SIGNATURE = ('boost::string_view& theSource, P21Schema_BaseEntity& theEntity, '
             'const P21RM_ParserContext& theContext, bool theWithSupertypes')
SIGNATURE_UNNAMED = ('boost::string_view&, P21Schema_BaseEntity&, const P21RM_ParserContext&, bool')


def cls(name, table):
    if name in table.typed:
        return 'IFCSchema_%sEntity' % name
    return 'IFCSchema_%s' % name


def keyword(name):
    return name.upper()


def namespace(body):
    return 'namespace mirol {\nnamespace internal {\n\n%s\n}\n}\n' % body


# --- reader expressions ---------------------------------------------------------------

# The reader of one value of each base form that names no other type, and of a list of
# such values where there is one.
PLAIN_READERS = {'string': 'ReadString', 'real': 'ReadReal', 'integer': 'ReadInteger',
                 'boolean': 'ReadBoolean', 'logical': 'ParseEnumValue<IFCSchema_IfcLogical>'}
LIST_READERS = {'real': 'ReadRealList', 'integer': 'ReadIntegerList', 'string': 'ReadStringList',
                'boolean': 'ReadBooleanList'}


def mandatory_reader(form, table, depth):
    """A callable expression reading one value of the form at list depth `depth`."""
    base = form.base
    if depth == 2:
        if base == 'real':
            return 'ReadRealListList'
        if base == 'integer':
            return 'ReadIntegerListList'
        inner = mandatory_reader(form, table, 1)
        return ('[] (boost::string_view& theSrc, auto& theList, const P21RM_ParserContext& theCtx) '
                '{ return ReadListList (theSrc, theList, theCtx, [] (boost::string_view& theS, auto& theRow, '
                'const P21RM_ParserContext& theC) { return %s (theS, theRow, theC); }); }' % inner)
    if depth == 1:
        if base in LIST_READERS:
            return LIST_READERS[base]
        if base == 'ref':
            return 'ReadEntityRefList<%s>' % cls(form.target, table)
        if base == 'select':
            return 'ReadSelectList'
        raise ValueError('no list reader for %s' % form.text)
    if base in PLAIN_READERS:
        return PLAIN_READERS[base]
    if base == 'enum':
        return 'ParseEnumValue<IFCSchema_%s>' % form.target
    if base == 'ref':
        return 'ReadEntityRef<%s>' % cls(form.target, table)
    if base == 'select':
        return 'ReadSelect'
    raise ValueError(form.text)


def read_statement(attr, table, var):
    f = attr.form
    member = '%s.%s' % (var, attr.name)
    if f.optional:
        if f.depth == 0:
            simple = {'string': 'ReadOptionalString', 'real': 'ReadOptionalReal',
                      'integer': 'ReadOptionalInteger', 'boolean': 'ReadOptionalBoolean',
                      'select': 'ReadOptionalSelect'}
            if f.base in simple:
                return '%s (theSource, %s, theContext);' % (simple[f.base], member)
            if f.base == 'ref':
                return 'ReadOptionalEntityRef<%s> (theSource, %s, theContext);' % (cls(f.target, table), member)
            if f.base == 'logical':
                return 'ParseOptionalEnumValue<IFCSchema_IfcLogical> (theSource, %s, theContext);' % member
            if f.base == 'enum':
                return 'ParseOptionalEnumValue<IFCSchema_%s> (theSource, %s, theContext);' % (f.target, member)
        reader = mandatory_reader(f, table, f.depth)
        if not reader.startswith('['):
            reader = '[] (boost::string_view& theSrc, auto& theValue, const P21RM_ParserContext& theCtx) ' \
                     '{ return %s (theSrc, theValue, theCtx); }' % reader
        return 'ReadOptional (theSource, %s, theContext,\n                %s);' % (member, reader)
    reader = mandatory_reader(f, table, f.depth)
    if reader.startswith('['):
        return '(%s) (theSource, %s, theContext);' % (reader, member)
    return '%s (theSource, %s, theContext);' % (reader, member)


# --- drivers --------------------------------------------------------------------------

def chain_up(e, table):
    """[e, supertype, ..., root]"""
    return e.chain(table)


def gen_entity(e, table, versions):
    c = cls(e.name, table)
    out = []
    # ReadOwn
    if e.attributes:
        body = '\n'.join('  ' + read_statement(a, table, 'theEntity') for a in e.attributes)
        out.append('template <>\nvoid IFCRM_GeneratedReader<%s>::ReadOwn (boost::string_view& theSource, %s& theEntity,\n'
                   '                                      const P21RM_ParserContext& theContext)\n{\n%s\n}\n'
                   % (c, c, body))
    else:
        out.append('template <>\nvoid IFCRM_GeneratedReader<%s>::ReadOwn (boost::string_view&, %s&, '
                   'const P21RM_ParserContext&)\n{\n}\n' % (c, c))
    # the protocol path
    lines = []
    if e.supertype:
        lines.append('  if (theWithSupertypes) {\n'
                     '    P21RM_EntityDriver<%s>().ReadAttributes (theSource, theEntity, theContext, true);\n  }'
                     % cls(e.supertype, table))
    else:
        lines.append('  (void) theWithSupertypes;')
    lines.append('  %s& anEntity = dynamic_cast<%s&> (theEntity);' % (c, c))
    if e.attributes:
        lines.append('  ReadOwn (theSource, anEntity, theContext);')
    else:
        lines.append('  (void) anEntity;\n  (void) theSource;\n  (void) theContext;')
    out.append('template <>\nvoid IFCRM_GeneratedReader<%s>::ReadAttributes (%s)\n{\n%s\n}\n'
               % (c, SIGNATURE, '\n'.join(lines)))
    # CreateEntity
    out.append('template <>\nboost::intrusive_ptr<P21Schema_BaseEntity> P21RM_EntityDriver<%s>::CreateEntity() const\n'
               '{\n  return boost::intrusive_ptr<P21Schema_BaseEntity> (MakeEntity<%s>());\n}\n' % (c, c))
    if e.reader == 'custom':
        return '\n'.join(out)
    if e.reader == 'ifc2x3':
        out.append(gen_ifc2x3_driver(e, table, versions))
        return '\n'.join(out)
    # the plain driver: one class check, then the levels up to the nearest hand-written
    # supertype driver are read in place (the checks of those levels cannot fail once the
    # instance is known to be a T); an instance of another class takes the protocol path,
    # which reads what the supertype levels accept and throws std::bad_cast.
    levels = []
    custom = None
    for s in chain_up(e, table)[1:]:
        if s.reader in ('custom', 'ifc2x3'):
            custom = s
            break
        levels.append(s)
    levels.reverse()
    lines = ['  %s* const anEntity = IFCRM_CastTo<%s> (theEntity);' % (c, c),
             '  if (!anEntity) {',
             '    IFCRM_GeneratedReader<%s>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);' % c,
             '    return;',
             '  }']
    sup = []
    if custom is not None:
        sup.append('    P21RM_EntityDriver<%s>().ReadAttributes (theSource, theEntity, theContext, true);'
                   % cls(custom.name, table))
    for s in levels:
        if s.attributes:
            sup.append('    IFCRM_GeneratedReader<%s>::ReadOwn (theSource, *anEntity, theContext);' % cls(s.name, table))
    if e.supertype and sup:
        lines.append('  if (theWithSupertypes) {')
        lines.extend(sup)
        lines.append('  }')
    else:
        lines.append('  (void) theWithSupertypes;')
    if e.attributes:
        lines.append('  IFCRM_GeneratedReader<%s>::ReadOwn (theSource, *anEntity, theContext);' % c)
    out.append('template <>\nvoid P21RM_EntityDriver<%s>::ReadAttributes (%s) const\n{\n%s\n}\n'
               % (c, SIGNATURE, '\n'.join(lines)))
    return '\n'.join(out)


# --- drivers of the classes whose IFC2X3 record has its own list -------------------------

# The C++ type of a value that an IFC2X3 record carries and the record does not keep, by
# form, with the reader that reads it.
DROPPED = {'opt real': ('boost::optional<double>', 'ReadOptionalReal'),
           'opt string': ('boost::optional<Base_String>', 'ReadOptionalString')}


def ifc2x3_statements(e, table, versions):
    """The statements reading an IFC2X3 record of e in the list of versions.txt into anEntity.

    An attribute of the list goes to the record attribute of its name (or of its new name,
    schema_table.RENAMES) and is read as that attribute is; one the record does not keep is
    read and dropped. A renamed enumeration that the record holds as another (or optional)
    enumeration is converted by literal name: a mandatory value that does not read leaves the
    record's optional attribute absent and notes the loss, a literal the new type lacks gives
    NOTDEFINED; an optional value that does not convert is left absent. A mandatory
    enumeration of the record that the IFC2X3 list lacks is NOTDEFINED."""
    facts = versions.versions['IFC2X3']
    record = {a.name: a for a in e.all_attributes(table)}
    filled = set()
    lines = []
    for va in facts.entities[e.name].attributes:
        if va.derived:
            raise ValueError('%s.%s: derived attribute in an IFC2X3 list' % (e.name, va.name))
        name = schema_table.record_name(table, 'IFC2X3', e, va.name)
        ra = record.get(name)
        if ra is None:
            if va.form.text not in DROPPED:
                raise ValueError('%s.%s: no record attribute, and no reader to drop %s'
                                 % (e.name, va.name, va.form.text))
            ctype, reader = DROPPED[va.form.text]
            lines.append('  { // %s: not kept' % va.name)
            lines.append('    %s aDropped;' % ctype)
            lines.append('    %s (theSource, aDropped, theContext);' % reader)
            lines.append('  }')
            continue
        filled.add(name)
        f, rf = va.form, ra.form
        if name == va.name or (f.base == rf.base and f.depth == rf.depth and f.base != 'enum'):
            if f.base != rf.base or f.depth != rf.depth:
                raise ValueError('%s.%s: %s read into %s' % (e.name, va.name, f.text, rf.text))
            if f.base == 'enum' and f.target != rf.target:
                raise ValueError('%s.%s: enumeration %s read into %s' % (e.name, va.name, f.target, rf.target))
            stmt = read_statement(ra, table, 'anEntity')
            if name != va.name:
                stmt += ' // %s' % va.name
            lines.append('  ' + stmt)
            continue
        if f.base != 'enum' or rf.base != 'enum' or f.depth or rf.depth or not rf.optional:
            raise ValueError('%s.%s: no conversion from %s to %s' % (e.name, va.name, f.text, rf.text))
        src = 'IFCSchema_%s' % f.target
        dst = 'IFCSchema_%s' % rf.target
        member = 'anEntity.%s' % name
        if not f.optional:
            lines.append('  { // %s, held as %s' % (va.name, name))
            lines.append('    %s aValue {};' % src)
            lines.append('    const char* const aStart = theSource.data();')
            lines.append('    if (!ParseEnumValue (theSource, aValue, theContext)) {')
            lines.append('      P21RM_ParserHelper::NoteOptionalLoss (theContext, aStart); // %s stays absent' % name)
            if f.target == rf.target:
                lines.append('    } else {')
                lines.append('      %s = aValue;' % member)
            else:
                lines.append('    } else {')
                lines.append('      %s aConverted = %s::NOTDEFINED;' % (dst, dst))
                lines.append('      IFCSchema_ConvertEnumByLiteral (aValue, aConverted);')
                lines.append('      %s = aConverted;' % member)
            lines.append('    }')
            lines.append('  }')
        else:
            lines.append('  { // %s, held as %s' % (va.name, name))
            lines.append('    boost::optional<%s> aValue;' % src)
            lines.append('    ParseOptionalEnumValue (theSource, aValue, theContext);')
            lines.append('    %s aConverted {};' % dst)
            lines.append('    if (aValue && IFCSchema_ConvertEnumByLiteral (*aValue, aConverted)) {')
            lines.append('      %s = aConverted;' % member)
            lines.append('    }')
            lines.append('  }')
    for ra in e.all_attributes(table):
        if ra.name in filled or ra.form.optional or ra.form.base != 'enum' or ra.form.depth:
            continue
        if 'NOTDEFINED' not in table.enums[ra.form.target]:
            continue
        lines.append('  anEntity.%s = IFCSchema_%s::NOTDEFINED; // not in the IFC2X3 list'
                     % (ra.name, ra.form.target))
    return lines


def gen_ifc2x3_driver(e, table, versions):
    """The driver of a class marked `reader: ifc2x3`: an IFC2X3 record is read in its own
    (flat) list whatever theWithSupertypes says, after the class check; the other versions
    read the newest list through the reading protocol."""
    c = cls(e.name, table)
    lines = ['  if (IFCRM_SchemaVersion (theContext) != 0) {',
             '    IFCRM_GeneratedReader<%s>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);' % c,
             '    return;',
             '  }',
             '  %s& anEntity = dynamic_cast<%s&> (theEntity);' % (c, c)]
    body = ifc2x3_statements(e, table, versions)
    if not body:
        lines.append('  (void) anEntity;')
    lines.extend(body)
    return ('template <>\nvoid P21RM_EntityDriver<%s>::ReadAttributes (%s) const\n{\n%s\n}\n'
            % (c, SIGNATURE, '\n'.join(lines)))


VALUE_BODIES = {
    'real': 'ReadReal',
    'integer': 'ReadInteger',
    'string': 'ReadString',
    'boolean': 'ReadBoolean',
    'logical': 'ParseEnumValue<IFCSchema_IfcLogical>',
    'select': 'ReadSelect',
}


def gen_value(name, form, table):
    c = cls(name, table)
    if form.depth == 1 and form.base == 'integer':
        reader = 'ReadIntegerList'
    elif form.depth == 0 and form.base in VALUE_BODIES:
        reader = VALUE_BODIES[form.base]
    else:
        raise ValueError('typed value %s: no reader for %s' % (name, form.text))
    return ('template <>\nboost::intrusive_ptr<P21Schema_BaseEntity> P21RM_ValueEntityDriver<%s>::CreateEntity() const\n'
            '{\n  return boost::intrusive_ptr<P21Schema_BaseEntity> (MakeEntity<%s>());\n}\n\n'
            'template <>\nvoid P21RM_ValueEntityDriver<%s>::ReadAttributes (boost::string_view& theSource, '
            'P21Schema_BaseEntity& theEntity,\n'
            '                                          const P21RM_ParserContext& theContext, bool) const\n'
            '{\n  %s (theSource, static_cast<%s&> (theEntity).Value(), theContext);\n}\n'
            % (c, c, c, reader, c))


INCLUDES = ('#include <IFCRM_GeneratedDrivers.hxx>\n#include <IFCRM_EnumReaders.hxx>\n'
            '#include <IFCRM_ParserContext.hxx>\n#include <IFCRM_Readers.hxx>\n'
            '#include <IFCSchema_Classes.hxx>\n#include <IFCSchema_EnumTables.hxx>\n\n')


def gen_header(table):
    decl = []
    for name, e in table.entities.items():
        c = cls(name, table)
        decl.append('template <> boost::intrusive_ptr<P21Schema_BaseEntity> P21RM_EntityDriver<%s>::CreateEntity() const;\n'
                    'template <> void P21RM_EntityDriver<%s>::ReadAttributes (%s) const;\n'
                    'template <> void IFCRM_GeneratedReader<%s>::ReadOwn (boost::string_view&, %s&, '
                    'const P21RM_ParserContext&);\n'
                    'template <> void IFCRM_GeneratedReader<%s>::ReadAttributes (%s);'
                    % (c, c, SIGNATURE_UNNAMED, c, c, c, SIGNATURE_UNNAMED))
    for name in table.typed:
        c = cls(name, table)
        decl.append('template <> boost::intrusive_ptr<P21Schema_BaseEntity> P21RM_ValueEntityDriver<%s>::CreateEntity() const;\n'
                    'template <> void P21RM_ValueEntityDriver<%s>::ReadAttributes (%s) const;'
                    % (c, c, SIGNATURE_UNNAMED))
    body = ('#include <IFCRM_GeneratedReader.hxx>\n#include <IFCSchema_Forward.hxx>\n'
            '#include <P21RM_EntityDriver.hxx>\n#include <P21RM_ValueEntityDriver.hxx>\n\n'
            + namespace('\n'.join(decl) + '\n'))
    return '%s#ifndef IFCRM_GeneratedDrivers_HeaderFile\n#define IFCRM_GeneratedDrivers_HeaderFile\n\n%s\n#endif\n' % (NOTE, body)


def gen_registry(table):
    rows = []
    names = [(cls(n, table), n, 'P21RM_EntityDriver') for n in table.entities]
    names += [(cls(n, table), n, 'P21RM_ValueEntityDriver') for n in table.typed]
    names.sort()
    for c, n, tmpl in names:
        rows.append('  {"%s", [] () -> P21RM_BaseDriver* { return new %s<%s>(); }},' % (keyword(n), tmpl, c))
    body = ('namespace {\n\nstruct DriverRow\n{\n  const char* Keyword;\n  P21RM_BaseDriver* (*Make)();\n};\n\n'
            '//! Every driver in the ASCII order of its class name.\nconst DriverRow THE_DRIVERS[] = {\n%s\n};\n\n}\n\n'
            'void IFCRM_RegisterDrivers (P21RM_DriverRegistry& theRegistry)\n{\n'
            '  for (const DriverRow& aRow : THE_DRIVERS) {\n'
            '    P21RM_BaseDriver* aDriver = aRow.Make();\n'
            '    try {\n'
            '      Base_String aKeyword (aRow.Keyword);\n'
            '      theRegistry.insert (aKeyword, aDriver); // keeps a driver already registered, deletes the new one\n'
            '    } catch (...) {\n'
            '      delete aDriver;\n'
            '      throw;\n'
            '    }\n'
            '  }\n}\n' % '\n'.join(rows))
    return (NOTE + '#include <IFCRM_Drivers.hxx>\n#include <IFCRM_GeneratedDrivers.hxx>\n#include <IFCSchema_Classes.hxx>\n\n'
            + namespace(body))


def attribute_list_text(attrs):
    return ','.join(('?' if a.form.optional else '') + a.name for a in attrs)


def gen_attribute_names(table, versions):
    rows = []
    for name in sorted(table.entities, key=keyword):
        e = table.entities[name]
        newest = attribute_list_text(e.all_attributes(table))
        lists = []
        for v in ('IFC2X3', 'IFC4'):
            facts = versions.versions.get(v)
            ve = facts.entities.get(name) if facts else None
            lists.append(attribute_list_text(ve.attributes) if ve else newest)
        lists.append(newest)
        rows.append('  {"%s", {"%s", "%s", "%s"}},' % ((keyword(name),) + tuple(lists)))
    body = ('namespace {\n\nstruct AttributeRow\n{\n  const char* Keyword;\n  const char* Lists[3];\n};\n\n'
            '//! Per keyword (in ASCII order) the attribute list of IFC2X3, IFC4 and IFC4X3:\n'
            '//! names separated by commas, OPTIONAL ones behind a \'?\'.\n'
            'const AttributeRow THE_ROWS[] = {\n%s\n};\n\n}\n\n'
            'bool IFCRM_DescribeAttribute (boost::string_view theKeyword, std::uint32_t theVersion, std::size_t theIndex,\n'
            '                              std::string& theName, bool& theIsOptional)\n{\n'
            '  const AttributeRow* const anEnd = THE_ROWS + sizeof (THE_ROWS) / sizeof (THE_ROWS[0]);\n'
            '  const AttributeRow* const aRow = std::lower_bound (THE_ROWS, anEnd, theKeyword,\n'
            '    [] (const AttributeRow& theRow, boost::string_view theKey) { return boost::string_view (theRow.Keyword) < theKey; });\n'
            '  if (aRow == anEnd || boost::string_view (aRow->Keyword) != theKeyword) {\n    return false;\n  }\n'
            '  const char* aPos = aRow->Lists[theVersion < 3 ? theVersion : 2];\n'
            '  for (std::size_t anIndex = 0; *aPos; ++anIndex) {\n'
            '    const char* anEndOfName = std::strchr (aPos, \',\');\n'
            '    if (!anEndOfName) {\n      anEndOfName = aPos + std::strlen (aPos);\n    }\n'
            '    if (anIndex == theIndex) {\n'
            '      theIsOptional = *aPos == \'?\';\n'
            '      theName.assign (aPos + (theIsOptional ? 1 : 0), anEndOfName);\n'
            '      return true;\n    }\n'
            '    aPos = *anEndOfName ? anEndOfName + 1 : anEndOfName;\n  }\n'
            '  return false;\n}\n\n'
            'std::size_t IFCRM_AttributeCount (boost::string_view theKeyword, std::uint32_t theVersion)\n{\n'
            '  std::size_t aCount = 0;\n'
            '  std::string aName;\n'
            '  bool isOptional = false;\n'
            '  if (!IFCRM_DescribeAttribute (theKeyword, theVersion, 0, aName, isOptional)) {\n'
            '    return static_cast<std::size_t> (-1);\n  }\n'
            '  while (IFCRM_DescribeAttribute (theKeyword, theVersion, aCount, aName, isOptional)) {\n    ++aCount;\n  }\n'
            '  return aCount;\n}\n' % '\n'.join(rows))
    return (NOTE + '#include <IFCRM_ParserContext.hxx>\n\n#include <algorithm>\n#include <cstring>\n\n'
            + namespace(body))


# --- completeness test ----------------------------------------------------------------

# A value of each base form that names no other type that differs from its default.
PLAIN_VALUE_TEXTS = {'string': "'x'", 'real': '1.5', 'integer': '7', 'boolean': '.T.', 'logical': '.T.'}


def value_text(form, table, targets, depth=None):
    """Part 21 text of a value of the form that differs from every default."""
    if depth is None:
        depth = form.depth
    if depth > 0:
        inner = value_text(form, table, targets, depth - 1)
        return '(%s,%s)' % (inner, inner)
    b = form.base
    if b in PLAIN_VALUE_TEXTS:
        return PLAIN_VALUE_TEXTS[b]
    if b == 'enum':
        return '.%s.' % table.enums[form.target][-1]
    if b == 'ref':
        return '#%d' % targets[form.target]
    if b == 'select':
        alts = table.selects.get(form.target)
        if alts is None:  # plain select: any instance
            return '#%d' % targets[next(iter(table.entities))]
        for a in alts:
            if a in table.entities:
                return '#%d' % targets[a]
        a = alts[0]
        tf = table.typed[a]
        if tf.base == 'select':
            return '%s(%s)' % (keyword(a), value_text(schema_table.Form('select %s' % tf.target), table, targets))
        return '%s(%s)' % (keyword(a), value_text(tf, table, targets))
    raise ValueError(form.text)


def check_expr(form, table, member, depth=None):
    """C++ boolean expression: the member holds a read value (not its default)."""
    if depth is None:
        depth = form.depth
        if form.optional:
            inner = check_expr(form, table, '(*%s)' % member, depth)
            return '(%s.has_value() && %s)' % (member, inner)
    if depth > 0:
        return '(!%s.empty() && %s)' % (member, check_expr(form, table, '%s.front()' % member, depth - 1))
    b = form.base
    if b == 'string':
        return '!%s.empty()' % member
    if b in ('real', 'integer'):
        return '(%s != 0)' % member
    if b == 'boolean':
        return '%s' % member
    if b in ('logical', 'enum'):
        return '(static_cast<std::uint32_t> (%s) != 0)' % member
    if b == 'ref':
        return '(%s != nullptr)' % member
    if b == 'select':
        return '!%s.IsEmpty()' % member
    raise ValueError(form.text)


def gen_completeness(table):
    names = list(table.entities)
    targets = {}
    lines = []
    n = 0
    for name in names:  # one bare instance per class, the target of references
        n += 1
        targets[name] = n
        lines.append('#%d=%s();' % (n, keyword(name)))
    checks = []
    functions = []
    for name in names:
        e = table.entities[name]
        attrs = e.all_attributes(table)
        if 'order' in e.extra:  # the IFC4X3 record differs from the record order
            by_name = {a.name: a for a in attrs}
            order = e.extra['order'][0].split()
            if sorted(order) != sorted(by_name):
                raise ValueError('%s: order does not name every attribute once' % name)
            attrs = [by_name[x] for x in order]
        n += 1
        lines.append('#%d=%s(%s);' % (n, keyword(name), ','.join(value_text(a.form, table, targets) for a in attrs)))
        c = cls(name, table)
        conds = ['  if (!%s) {\n    aMissing += " %s";\n  }' % (check_expr(a.form, table, 'anEntity.%s' % a.name), a.name)
                 for a in attrs]
        functions.append('//! The attributes of %s that kept their default.\n'
                         'std::string Missing%d (const P21Schema_BaseEntity* theEntity)\n{\n'
                         '  const auto* aPtr = dynamic_cast<const %s*> (theEntity);\n'
                         '  if (!aPtr) {\n    return "(instance not read)";\n  }\n'
                         '  const %s& anEntity = *aPtr;\n  (void) anEntity;\n  std::string aMissing;\n%s\n'
                         '  return aMissing;\n}\n' % (name, n, c, c, '\n'.join(conds)))
        checks.append('    {"%s", %d, &Missing%d},' % (name, n, n))
    rows = []
    for name in sorted(list(table.entities) + list(table.typed), key=lambda n: cls(n, table)):
        c = cls(name, table)
        rows.append('    {"%s", [] (const P21Schema_BaseEntity& theEntity) { return typeid (theEntity) == typeid (%s); }},'
                    % (keyword(name), c))
    data = '\n'.join('  "%s\\n"' % l.replace('\\', '\\\\').replace('"', '\\"') for l in lines)
    return (NOTE + '''#include <IFCRM_Drivers.hxx>
#include <IFCRM_Parser.hxx>
#include <IFCSchema_Classes.hxx>
#include <P21RM_ParserContext.hxx>

#include <Base_UTF16String.hxx>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <typeinfo>

using namespace mirol;
using namespace mirol::internal;

namespace {

const char THE_DATA[] =
%s;

%s
}

// One record per entity keyword, every attribute of the newest schema given with a
// value that differs from the attribute's default: every attribute is read.
TEST (IFCRM_GeneratedCompleteness, EveryAttributeOfEveryDriverIsRead)
{
  InitDrivers();
  const std::string aPath = std::string (MIROL_BINARY_DIR) + "/IFCRM_GeneratedCompleteness.ifc";
  {
    std::ofstream aFile (aPath, std::ios::binary);
    aFile << "ISO-10303-21;\\nHEADER;\\nFILE_DESCRIPTION((''),'2;1');\\n"
             "FILE_NAME('','',(''),(''),'','','');\\nFILE_SCHEMA(('IFC4X3'));\\nENDSEC;\\nDATA;\\n"
          << THE_DATA << "ENDSEC;\\nEND-ISO-10303-21;\\n";
  }
  IFCRM_Parser aParser;
  ASSERT_TRUE (aParser.Parse (Base_UTF16String (aPath.c_str())));
  std::remove (aPath.c_str());
  const std::shared_ptr<IFCBase_Model> aModel = aParser.Model();
  const auto Find = [&aModel] (std::uint64_t theRank) -> const P21Schema_BaseEntity* {
    const auto anEntry = aModel->Entities().find (theRank);
    return anEntry == aModel->Entities().end() ? nullptr : anEntry->Entity.get();
  };
  struct Row
  {
    const char* Class;
    std::uint64_t Rank;
    std::string (*Missing) (const P21Schema_BaseEntity*);
  };
  const Row aRows[] = {
%s
  };
  for (const Row& aRow : aRows) {
    EXPECT_EQ (aRow.Missing (Find (aRow.Rank)), "") << aRow.Class;
  }
}

// Every keyword of the schema finds a driver whose CreateEntity makes an instance of
// exactly the keyword's class.
TEST (IFCRM_GeneratedCompleteness, EveryKeywordCreatesItsClass)
{
  InitDrivers();
  struct Row
  {
    const char* Keyword;
    bool (*IsOfClass) (const P21Schema_BaseEntity&);
  };
  const Row aRows[] = {
%s
  };
  EXPECT_EQ (sizeof (aRows) / sizeof (aRows[0]), %du);
  struct Probe : IFCRM_Parser
  {
    using IFCRM_Parser::CreateContext;
  };
  const P21RM_DriverRegistry& aRegistry = *Probe().CreateContext()->Registry();
  EXPECT_EQ (aRegistry.size(), %du);
  for (const Row& aRow : aRows) {
    const auto aDriver = aRegistry.find (Base_String (aRow.Keyword));
    ASSERT_NE (aDriver, aRegistry.end()) << aRow.Keyword;
    const P21Schema_EntityHandle anEntity = aDriver->second->CreateEntity();
    ASSERT_NE (anEntity, nullptr) << aRow.Keyword;
    EXPECT_TRUE (aRow.IsOfClass (*anEntity)) << aRow.Keyword;
    EXPECT_EQ (anEntity->RefCount(), 1u) << aRow.Keyword;
  }
}
''' % (data, '\n'.join(functions), '\n'.join(checks), '\n'.join(rows), len(rows), len(rows)))


# --- hand-written drivers ---------------------------------------------------------------

HAND_WRITTEN_FILE = 'IFCRM_VersionConversions.cxx'
HAND_WRITTEN = re.compile(r'P21RM_EntityDriver\s*<\s*IFCSchema_(\w+)\s*>\s*::\s*ReadAttributes\s*\(')


def check_hand_written(table, folder):
    """Errors for custom drivers without exactly one hand-written body, and bodies of plain drivers."""
    found = {}
    if os.path.isdir(folder):
        for fn in sorted(os.listdir(folder)):
            if fn == HAND_WRITTEN_FILE:
                with open(os.path.join(folder, fn), encoding='utf-8') as f:
                    text = f.read()
                # only definitions: the signature followed by a body
                for m in HAND_WRITTEN.finditer(text):
                    close = text.find(')', m.end())
                    rest = text[close + 1:close + 40].lstrip()
                    if rest.startswith('const') and rest[5:].lstrip().startswith('{'):
                        found.setdefault(m.group(1), []).append(fn)
    errors = []
    for name, e in table.entities.items():
        where = found.get(name, [])
        if e.reader == 'custom' and len(where) != 1:
            errors.append('%s is marked reader: custom but has %d hand-written bodies %s'
                          % (name, len(where), where))
        if e.reader != 'custom' and where:
            errors.append('%s has a hand-written body in %s but is not marked reader: custom' % (name, where))
    for name in found:
        if name not in table.entities:
            errors.append('hand-written driver of unknown class %s' % name)
    return errors


def generate(table, versions):
    files = {}
    files['IFCRM_GeneratedAttributeNames.cxx'] = gen_attribute_names(table, versions)
    files['IFCRM_GeneratedDrivers.hxx'] = gen_header(table)
    ents = list(table.entities.values())
    per = (len(ents) + CHUNKS - 1) // CHUNKS
    for k in range(CHUNKS):
        part = ents[k * per:(k + 1) * per]
        files['IFCRM_GeneratedDrivers_%02d.cxx' % k] = NOTE + INCLUDES + namespace(
            '\n'.join(gen_entity(e, table, versions) for e in part))
    files['IFCRM_GeneratedValueDrivers.cxx'] = NOTE + INCLUDES + namespace(
        '\n'.join(gen_value(n, f, table) for n, f in table.typed.items()))
    files['IFCRM_GeneratedRegistry.cxx'] = gen_registry(table)
    files[os.path.join('tests', 'IFCRM_GeneratedCompleteness.cxx')] = gen_completeness(table)
    return files


def output_kind(rel):
    """What the build makes of a generated file (the --list protocol of the generators):
    'test' for a source of the tests, 'source' for one of the library, else 'header'."""
    if not rel.endswith('.cxx'):
        return 'header'
    return 'test' if rel.split(os.sep)[0] == 'tests' else 'source'


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--schema', default=schema_table.DEFAULT_PATH)
    ap.add_argument('--drivers', default=DRIVERS_DIR, help='folder of the hand-written ' + HAND_WRITTEN_FILE)
    ap.add_argument('--out', required=True)
    ap.add_argument('--list', action='store_true', help='print "kind|path" for every output instead of writing')
    args = ap.parse_args()
    table = schema_table.load(args.schema)
    files = generate(table, schema_table.load_versions())
    if args.list:
        for rel in sorted(files):
            print('%s|%s' % (output_kind(rel), os.path.join(args.out, rel)))
        return 0
    errors = check_hand_written(table, args.drivers)
    if errors:
        for e in errors:
            print('gen_readers: ' + e, file=sys.stderr)
        return 1
    for rel, text in files.items():
        schema_table.write_if_changed(os.path.join(args.out, rel), text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
