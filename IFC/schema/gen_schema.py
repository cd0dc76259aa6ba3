#!/usr/bin/env python3
"""Generator of the schema classes from the schema table (schema.txt).

Run by CMake at build time (IFC/schema/Schema.cmake); the generated C++ is not committed.
Everything is emitted into one output folder (MIROLIFC_GENERATED_DIR, an include dir of
MirolIFC), in namespace mirol::internal.

Generated files (stable names; other code and generators include them by bare name):
  IFCSchema_Enums.hxx          every enumeration type, first, on its own:
                                 enum class IFCSchema_<Type> : std::uint32_t { <LITERAL> = 0, ... };
                               values are the literal's position in the table (from 0);
                               IFCSchema_EnumCount<E> is the number of literals of E.
  IFCSchema_Forward.hxx        forward declarations of every schema class and the handle
                               aliases IFCSchema_<Class>Handle = boost::intrusive_ptr<IFCSchema_<Class>>
                               (entities, typed values; e.g. IFCSchema_IfcWallHandle,
                               IFCSchema_IfcLabelEntityHandle).
  IFCSchema_<Select>.hxx       one per named select (derives from P21Schema_BaseSelect, one
                               accessor per alternative).
  IFCSchema_<Entity>.hxx       one per entity class; IFCSchema_<Type>Entity.hxx one per typed value.
  IFCSchema_Classes.hxx        includes every class header (the whole schema).
  IFCSchema_EntityVisitor.hxx  the visitor over every class, IFCBase_EntityVisitor (the schema
                               classes' Accept takes it); IFCBase_EntityVisitor.hxx includes it
                               for the packages above the schema; IFCBase_VoidEntityVisitor.hxx
                               the two default visitors IFCBase_VoidEntityVisitor<0> / <1>.
  IFCSchema_Classes_NN.cxx     bodies (constructor, destructor, Accept), CHUNKS files.
  IFCSchema_Selects.cxx        select accessors; IFCSchema_EntityVisitor.cxx visitor bodies;
                               IFCBase_VoidEntityVisitor.cxx those of the default visitors.
  tests/IFCSchema_DefaultsTable.cxx  table-driven test of the defaults of every class.
  tests/IFCSchema_TracingVisitor.hxx/.cxx  test visitor that reports every call with the class name.

Naming rules:
  - classes: IFCSchema_ + the IFC name; typed values IFCSchema_ + name + Entity;
    data members: the attribute names of the table, in record order.
  - enumerators: the literal itself; a literal that is a C++ keyword or a name that the
    C/C++ or Linux/glibc headers define as a macro (RESERVED below) gets a trailing '_'.
    No literal of the current table needs it.
  - storage forms: string Base_String; real double; integer std::int32_t; boolean bool;
    logical IFCSchema_IfcLogical; enum T IFCSchema_T; ref T boost::intrusive_ptr<IFCSchema_T>;
    select T the named select class IFCSchema_T (plain selects: P21Schema_BaseSelect);
    list of X Base_Vector<X>; opt X boost::optional<X>.

Plugging in another generator: add IFC/schema/<Name>.cmake (IFC/CMakeLists.txt includes every
IFC/schema/*.cmake) with its own script that does `import schema_table` (sys.path: this folder),
writes into MIROLIFC_GENERATED_DIR, appends its .cxx files to MIROLIFC_GENERATED_SOURCES and
depends on mirol_schema_generated; its sources include <IFCSchema_Classes.hxx>. The helpers
below (cpp_type, base_type) are importable from this module; the class names and the
visitor's slot order are Table.class_name() / Table.visited_classes() of the loader.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import schema_table  # noqa: E402

CHUNKS = 12

CXX_KEYWORDS = set('''alignas alignof and and_eq asm auto bitand bitor bool break case catch char
char8_t char16_t char32_t class compl concept const consteval constexpr constinit const_cast
continue co_await co_return co_yield decltype default delete do double dynamic_cast else enum
explicit export extern false float for friend goto if inline int long mutable namespace new
noexcept not not_eq nullptr operator or or_eq private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct
switch template this thread_local throw true try typedef typeid typename union unsigned using
virtual void volatile wchar_t while xor xor_eq'''.split())

# Upper-case names that the standard, glibc or Linux headers define as macros and that
# could plausibly be an enumeration literal.
RESERVED = set('''NULL EOF BUFSIZ TRUE FALSE DOMAIN SING OVERFLOW UNDERFLOW TLOSS PLOSS
HUGE EDOM ERANGE EILSEQ ECHO ECHOE ECHOK ECHONL ICANON ISIG IEXTEN NOFLSH TOSTOP
BRKINT ICRNL IGNBRK IGNCR IGNPAR INLCR INPCK ISTRIP IXANY IXOFF IXON PARMRK OPOST ONLCR
CLOCAL CREAD CSIZE CSTOPB HUPCL PARENB PARODD NCCS TAB0 TAB1 TAB2 TAB3 CR0 CR1 CR2 CR3
NL0 NL1 BS0 BS1 VT0 VT1 FF0 FF1 B0 B50 B75 B110 B134 B150 B200 B300 B600 B1200 B1800
B2400 B4800 B9600 PAGE_SIZE PAGESIZE PATH_MAX NAME_MAX CHAR_BIT CHAR_MAX CHAR_MIN INT_MAX
INT_MIN LONG_MAX LONG_MIN SHRT_MAX SHRT_MIN UCHAR_MAX UINT_MAX ULONG_MAX USHRT_MAX MB_LEN_MAX
SIGABRT SIGALRM SIGBUS SIGCHLD SIGCONT SIGFPE SIGHUP SIGILL SIGINT SIGKILL SIGPIPE SIGQUIT
SIGSEGV SIGSTOP SIGTERM SIGTRAP SIGTSTP SIGTTIN SIGTTOU SIGUSR1 SIGUSR2 SIGURG SIGWINCH
SIG_DFL SIG_ERR SIG_IGN RAND_MAX EXIT_SUCCESS EXIT_FAILURE CLOCKS_PER_SEC MAXFLOAT INFINITY
NAN FP_NAN FP_INFINITE FP_ZERO FP_NORMAL FP_SUBNORMAL LC_ALL LC_CTYPE LC_NUMERIC assert
unix linux i386 major minor makedev errno stdin stdout stderr'''.split())


def enumerator(literal):
    if literal in CXX_KEYWORDS or literal in RESERVED:
        return literal + '_'
    return literal


def class_name(name, table):
    """C++ class name of an entity or typed value (by its IFC name)."""
    return table.class_name(name)


# The storage type of each base form that names no other type.
PLAIN_TYPES = {'string': 'Base_String', 'real': 'double', 'integer': 'std::int32_t',
               'boolean': 'bool', 'logical': 'IFCSchema_IfcLogical'}


def base_type(form, table):
    b = form.base
    if b in PLAIN_TYPES:
        return PLAIN_TYPES[b]
    if b == 'enum':
        return 'IFCSchema_%s' % form.target
    if b == 'ref':
        return 'boost::intrusive_ptr<IFCSchema_%s>' % form.target
    if b == 'select':
        if table.is_named_select(form.target):
            return 'IFCSchema_%s' % form.target
        return 'P21Schema_BaseSelect'
    raise ValueError(form.text)


def cpp_type(form, table, with_optional=True):
    """C++ storage type of an attribute form."""
    t = base_type(form, table)
    for _ in range(form.depth):
        t = 'Base_Vector<%s>' % t
    if form.optional and with_optional:
        t = 'boost::optional<%s>' % t
    return t


def is_scalar(form):
    return form.depth == 0 and not form.optional and form.base in (
        'real', 'integer', 'boolean', 'logical', 'enum')


def visited_classes(table):
    return table.visited_classes()


HEADER_NOTE = '// Generated from the schema table by gen_schema.py; do not edit.\n'


def guard(name, body):
    return ('%s#ifndef %s_HeaderFile\n#define %s_HeaderFile\n\n%s\n#endif\n'
            % (HEADER_NOTE, name, name, body))


def namespace(body):
    return 'namespace mirol {\nnamespace internal {\n\n%s\n}\n}\n' % body


def gen_enums(table):
    out = ['#include <cstdint>\n']
    body = ['//! Number of literals of an enumeration type.\n'
            'template <typename E>\ninline constexpr std::uint32_t IFCSchema_EnumCount = 0;\n']
    for name, lits in sorted(table.enums.items()):
        items = ',\n'.join('  %s = %d' % (enumerator(l), i) for i, l in enumerate(lits))
        body.append('enum class IFCSchema_%s : std::uint32_t\n{\n%s\n};\n'
                    'template <>\ninline constexpr std::uint32_t IFCSchema_EnumCount<IFCSchema_%s> = %d;\n'
                    % (name, items, name, len(lits)))
    out.append(namespace('\n'.join(body)))
    return guard('IFCSchema_Enums', '\n'.join(out))



# Classes whose make function is an exported function of its own (an explicit
# instantiation of MakeEntity); the others are instantiated where they are used.
STANDALONE_MAKE = """IfcBuildingElementProxy IfcBeam IfcColumn IfcDoor IfcFurniture IfcPlate IfcRailing
IfcRoof IfcSlab IfcStair IfcWall IfcWindow IfcMaterial IfcSite IfcBuilding IfcBuildingStorey
IfcElementAssembly IfcBeamType IfcColumnType IfcDoorType IfcFurnitureType IfcPlateType
IfcRailingType IfcRoofType IfcSlabType IfcWallType IfcWindowType IfcBuildingElementProxyType
IfcCartesianPoint IfcDirection IfcVector IfcAxis2Placement3D IfcAxis1Placement IfcLine
IfcTrimmedCurve IfcArbitraryOpenProfileDef IfcArbitraryClosedProfileDef IfcBSplineCurveWithKnots
IfcRationalBSplineCurveWithKnots IfcSurfaceOfRevolution IfcSurfaceOfLinearExtrusion
IfcBSplineSurfaceWithKnots IfcRationalBSplineSurfaceWithKnots IfcRectangularTrimmedSurface
IfcVertexPoint IfcEdgeCurve IfcOrientedEdge IfcEdgeLoop IfcClosedShell IfcOpenShell
IfcShapeRepresentation IfcCartesianTransformationOperator3D IfcSurfaceStyle IfcCurveStyle
IfcStyledItem IfcSurfaceStyleRendering IfcConversionBasedUnit IfcNamedUnit IfcDerivedUnit
IfcGeometricRepresentationContext IfcPolyLoop IfcFace IfcShellBasedSurfaceModel
IfcGeometricCurveSet IfcPropertySingleValue IfcComplexProperty IfcProject IfcRelAggregates
IfcRelContainedInSpatialStructure IfcPropertySet IfcRelDefinesByProperties IfcRelDefinesByType
IfcLocalPlacement IfcMappedItem IfcRepresentationMap IfcProductDefinitionShape
IfcPresentationLayerWithStyle IfcDraughtingPreDefinedCurveFont IfcPerson IfcOrganization
IfcPersonAndOrganization IfcApplication IfcOwnerHistory IfcRelAssociatesMaterial
IfcMaterialProperties IfcStyledRepresentation IfcMaterialDefinitionRepresentation IfcText
IfcReal IfcFacetedBrepWithVoids IfcCurve IfcConnectedFaceSet IfcCompositeCurveSegment
IfcCompositeCurve IfcAxis2Placement2D IfcAdvancedFace IfcAdvancedBrepWithVoids""".split()


def check(table):
    """Facts the generated code relies on, beyond the loader's own check."""
    problems = []
    for n in STANDALONE_MAKE:
        if n not in table.entities and n not in table.typed:
            problems.append('stand-alone make function of unknown class %s' % n)
    members = {'Accept', 'Delete', 'Rank', 'SetRank', 'RefCount', 'AddRef', 'Release',
               'Destroy', 'Value', 'MakeEntity'}
    for e in table.entities.values():
        followed = any(a.form.is_entity_valued for a in e.attributes)
        if followed != e.visit:
            problems.append('%s: visit flag does not match its entity-valued attributes' % e.name)
        names = [a.name for a in e.all_attributes(table)]
        if len(set(names)) != len(names):
            problems.append('%s: an attribute name stands twice in the record' % e.name)
        for a in e.attributes:
            if a.name in members or a.name in CXX_KEYWORDS:
                problems.append('%s.%s: attribute name is taken' % (e.name, a.name))
    for name, form in table.typed.items():
        if form.optional or form.depth > 1 or form.base == 'ref' or \
                (form.base == 'select' and not table.is_named_select(form.target)):
            problems.append('typed %s: unsupported value form %s' % (name, form.text))
        if name in table.entities:
            problems.append('typed %s: also an entity' % name)
    for s, alts in table.selects.items():
        for a in alts:
            if a in table.typed and table.typed[a].base == 'select' and a not in table.selects:
                problems.append('select %s: wrapper %s without select class' % (s, a))
    if problems:
        raise schema_table.SchemaError('\n'.join(problems))


def entity_includes(e, table):
    inc = set()
    for a in e.attributes:
        f = a.form
        if f.base == 'select' and table.is_named_select(f.target):
            inc.add('IFCSchema_%s.hxx' % f.target)
    return sorted(inc)


def gen_forward(table):
    lines = ['#include <Base_String.hxx>', '#include <IFCBase_Export.hxx>',
             '#include <IFCSchema_Enums.hxx>', '#include <IFCSchema_MakeEntity.hxx>',
             '#include <P21Schema_BaseSelect.hxx>', '',
             '#include <boost/intrusive_ptr.hpp>', '#include <boost/optional.hpp>', '',
             '#include <cstdint>', '']
    body = ['class IFCSchema_BaseEntity;', 'class IFCBase_EntityVisitor;', '']
    for n in list(table.entities) + list(table.typed):
        c = class_name(n, table)
        body.append('class %s;' % c)
        body.append('using %sHandle = boost::intrusive_ptr<%s>;' % (c, c))
    body.append('')
    for n in table.selects:
        body.append('class IFCSchema_%s;' % n)
    lines.append(namespace('\n'.join(body)))
    return guard('IFCSchema_Forward', '\n'.join(lines))


def gen_select_header(name, alts, table):
    body = ['//! Select %s: holds one entity handle; one accessor per alternative answers the held' % name,
            '//! entity when it is of the alternative\'s kind, else null.',
            'class MIROLIFC_EXPORT IFCSchema_%s : public P21Schema_BaseSelect' % name, '{',
            'public:', '  using P21Schema_BaseSelect::P21Schema_BaseSelect;', '']
    for a in alts:
        body.append('  %sHandle %s() const;' % (class_name(a, table), a))
    body.append('};')
    text = '#include <IFCSchema_Forward.hxx>\n\n' + namespace('\n'.join(body))
    return guard('IFCSchema_%s' % name, text)


def member_decl(a, table):
    t = cpp_type(a.form, table)
    init = '{}' if is_scalar(a.form) else ''
    return '  %s %s%s;' % (t, a.name, init)


def gen_entity_header(e, table):
    c = class_name(e.name, table)
    sup = class_name(e.supertype, table) if e.supertype else 'IFCSchema_BaseEntity'
    inc = ['#include <%s.hxx>' % sup, '#include <IFCSchema_Forward.hxx>']
    inc += ['#include <%s>' % i for i in entity_includes(e, table)]
    body = ['class MIROLIFC_EXPORT %s : public %s' % (c, sup), '{', 'public:',
            '  %s();' % c, '  ~%s() override;' % c, '',
            '  using IFCSchema_BaseEntity::Accept;',
            '  void Accept (IFCBase_EntityVisitor& theVisitor, bool theWithSupertypes) const override;']
    if e.attributes:
        body.append('')
        body += [member_decl(a, table) for a in e.attributes]
    body.append('};')
    if e.name in STANDALONE_MAKE:
        body += ['', 'extern template %sHandle MakeEntity<%s>();' % (c, c)]
    return guard(c, '\n'.join(inc) + '\n\n' + namespace('\n'.join(body)))


def gen_typed_header(name, form, table):
    c = class_name(name, table)
    inc = ['#include <IFCSchema_BaseEntity.hxx>', '#include <IFCSchema_Forward.hxx>',
           '#include <P21Schema_ValueEntity.hxx>']
    if form.base == 'select':
        inc.append('#include <IFCSchema_%s.hxx>' % form.target)
    body = ['//! Typed value %s.' % name,
            'class MIROLIFC_EXPORT %s : public IFCSchema_BaseEntity, public P21Schema_ValueEntity<%s>'
            % (c, cpp_type(form, table)), '{', 'public:',
            '  %s();' % c, '  ~%s() override;' % c, '',
            '  using IFCSchema_BaseEntity::Accept;',
            '  void Accept (IFCBase_EntityVisitor& theVisitor, bool theWithSupertypes) const override;',
            '};']
    if name in STANDALONE_MAKE:
        body += ['', 'extern template %sHandle MakeEntity<%s>();' % (c, c)]
    return guard(c, '\n'.join(inc) + '\n\n' + namespace('\n'.join(body)))


def gen_classes_header(table):
    inc = ['#include <IFCSchema_Forward.hxx>', '#include <IFCSchema_BaseEntity.hxx>']
    inc += ['#include <IFCSchema_%s.hxx>' % n for n in table.selects]
    inc += ['#include <%s.hxx>' % class_name(n, table) for n in table.entities]
    inc += ['#include <%s.hxx>' % class_name(n, table) for n in table.typed]
    return guard('IFCSchema_Classes', '//! Every class of the schema.\n' + '\n'.join(inc) + '\n')


def entity_body(e, table):
    c = class_name(e.name, table)
    out = ['%s::%s() = default;' % (c, c), '%s::~%s() = default;' % (c, c), '',
           'void %s::Accept (IFCBase_EntityVisitor& theVisitor, bool theWithSupertypes) const' % c,
           '{', '  if (theVisitor.VisitEnter (*this)) {']
    if e.supertype:
        out += ['    if (theWithSupertypes) {',
                '      %s::Accept (theVisitor, true);' % class_name(e.supertype, table), '    }']
    else:
        out.append('    (void) theWithSupertypes;')
    for a in e.attributes:
        if a.form.is_entity_valued:
            out.append('    IFCSchema_AcceptAttribute (theVisitor, %s);' % a.name)
    out += ['  }', '  theVisitor.VisitLeave (*this);', '}']
    if e.name in STANDALONE_MAKE:
        out += ['', 'template %sHandle MakeEntity<%s>();' % (c, c)]
    return '\n'.join(out) + '\n'


def typed_body(name, form, table):
    c = class_name(name, table)
    out = ['%s::%s() = default;' % (c, c), '%s::~%s() = default;' % (c, c), '',
           'void %s::Accept (IFCBase_EntityVisitor& theVisitor, bool) const' % c, '{']
    if form.base == 'select':
        out += ['  if (theVisitor.VisitEnter (*this)) {',
                '    P21Base_VisitorHelper::Apply (theVisitor, Value());', '  }']
    else:
        out.append('  theVisitor.VisitEnter (*this);')
    out += ['  theVisitor.VisitLeave (*this);', '}']
    if name in STANDALONE_MAKE:
        out += ['', 'template %sHandle MakeEntity<%s>();' % (c, c)]
    return '\n'.join(out) + '\n'


def source(includes, body):
    inc = '\n'.join('#include <%s>' % i for i in includes)
    return HEADER_NOTE + inc + '\n\n' + namespace(body)


def gen_chunks(table):
    items = [entity_body(e, table) for e in table.entities.values()]
    items += [typed_body(n, f, table) for n, f in table.typed.items()]
    size = (len(items) + CHUNKS - 1) // CHUNKS
    inc = ['IFCSchema_EntityVisitor.hxx', 'IFCSchema_AcceptAttribute.hxx', 'IFCSchema_Classes.hxx']
    return [source(inc, '\n'.join(items[i:i + size])) for i in range(0, len(items), size)]


def gen_selects_source(table):
    body = []
    for s, alts in table.selects.items():
        for a in alts:
            c = class_name(a, table)
            body.append('%sHandle IFCSchema_%s::%s() const\n{\n'
                        '  return IFCSchema_SelectAlternative<%s> (*this);\n}\n' % (c, s, a, c))
    return source(['IFCSchema_Classes.hxx', 'IFCSchema_SelectAlternative.hxx'], '\n'.join(body))


def visitor_declaration(table, head, doc, members, groups):
    """The lines of a visitor class over every schema class: its comment (doc), its head
    ('template <int N>' lines and the class line), the members that come first, then one
    group of lines per format of groups, a line per visited class, the groups parted by a
    blank line."""
    classes = visited_classes(table)
    body = doc + head + ['{', 'public:'] + members
    for i, form in enumerate(groups):
        if i:
            body.append('')
        body += ['  ' + form % c for _, c in classes]
    return body + ['};']


def gen_visitor_header(table):
    """The visitor of every schema class. It is part of the schema (IFCSchema_...): the
    schema classes' Accept takes it; IFCBase_EntityVisitor.hxx forwards to it for the
    packages above, which know it by that name."""
    body = visitor_declaration(
        table, ['class MIROLIFC_EXPORT IFCBase_EntityVisitor : public P21Base_EntityVisitor'],
        ['//! Visitor over every schema class: one VisitEnter / VisitLeave pair per class.',
         '//! VisitEnter answers true by default (Accept goes on into the supertype levels and',
         '//! the attributes), VisitLeave does nothing.'],
        ['  ~IFCBase_EntityVisitor() override;', ''],
        ['virtual bool VisitEnter (const %s&);', 'virtual void VisitLeave (const %s&);'])
    text = ('#include <IFCBase_Export.hxx>\n#include <IFCSchema_Forward.hxx>\n'
            '#include <P21Base_EntityVisitor.hxx>\n\n' + namespace('\n'.join(body)))
    return guard('IFCSchema_EntityVisitor', text)


def gen_visitor_forward_header():
    """IFCBase_EntityVisitor.hxx: the name under which the packages above the schema include
    the visitor."""
    return guard('IFCBase_EntityVisitor', '#include <IFCSchema_EntityVisitor.hxx>\n')


def gen_void_visitor_header(table):
    body = visitor_declaration(
        table, ['template <int N>',
                'class MIROLIFC_EXPORT IFCBase_VoidEntityVisitor : public IFCBase_EntityVisitor'],
        ['//! Visitor whose every VisitEnter answers N != 0 (<0>: false, <1>: true) unless a',
         '//! derived visitor overrides it; every VisitLeave does nothing.'],
        [], ['bool VisitEnter (const %s&) override;'])
    body += ['', 'extern template class IFCBase_VoidEntityVisitor<0>;',
             'extern template class IFCBase_VoidEntityVisitor<1>;']
    text = '#include <IFCSchema_EntityVisitor.hxx>\n\n' + namespace('\n'.join(body))
    return guard('IFCBase_VoidEntityVisitor', text)


def gen_visitor_source(table):
    classes = visited_classes(table)
    body = ['IFCBase_EntityVisitor::~IFCBase_EntityVisitor() = default;', '']
    body += ['bool IFCBase_EntityVisitor::VisitEnter (const %s&) { return true; }' % c for _, c in classes]
    body += ['void IFCBase_EntityVisitor::VisitLeave (const %s&) {}' % c for _, c in classes]
    return source(['IFCSchema_EntityVisitor.hxx'], '\n'.join(body) + '\n')


def gen_void_visitor_source(table):
    classes = visited_classes(table)
    body = ['template <int N>\nbool IFCBase_VoidEntityVisitor<N>::VisitEnter (const %s&) { return N != 0; }'
            % c for _, c in classes]
    body += ['', 'template class IFCBase_VoidEntityVisitor<0>;',
             'template class IFCBase_VoidEntityVisitor<1>;']
    return source(['IFCBase_VoidEntityVisitor.hxx'], '\n'.join(body) + '\n')


def default_check(a, table):
    return 'IFCSchema_IsDefault (anEntity->%s)' % a.name


def gen_defaults_test(table):
    """Table-driven test: every class made by MakeEntity has count 1, rank 0 and
    every attribute at its default."""
    fns, rows = [], []
    for n in list(table.entities) + list(table.typed):
        c = class_name(n, table)
        if n in table.typed:
            checks = ['  Check (theFailures, "Value", IFCSchema_IsDefault (anEntity->Value()));']
            attrs = 1
        else:
            all_attrs = table.entities[n].all_attributes(table)
            checks = ['  Check (theFailures, "%s", IFCSchema_IsDefault (anEntity->%s));' % (a.name, a.name)
                      for a in all_attrs]
            attrs = len(all_attrs)
        fn = 'Check_%s' % c
        fns.append('std::size_t %s (std::string& theFailures)\n{\n'
                   '  %sHandle anEntity = MakeEntity<%s>();\n'
                   '  Check (theFailures, "count", anEntity->RefCount() == 1);\n'
                   '  Check (theFailures, "rank", anEntity->Rank() == 0);\n%s\n'
                   '  return %d;\n}\n' % (fn, c, c, '\n'.join(checks), attrs))
        rows.append('  { "%s", &%s },' % (c, fn))
    text = (HEADER_NOTE +
            '#include <IFCSchema_Classes.hxx>\n#include <IFCSchema_DefaultsTable.hxx>\n\n'
            '#include <gtest/gtest.h>\n\n'
            'namespace mirol {\nnamespace internal {\nnamespace {\n\n' + '\n'.join(fns) +
            '\nconst IFCSchema_DefaultsRow theRows[] = {\n' + '\n'.join(rows) + '\n};\n\n}\n\n'
            'TEST (IFCSchema_Defaults, EveryClassIsMadeWithDefaults)\n{\n'
            '  IFCSchema_RunDefaultsTable (theRows, sizeof (theRows) / sizeof (theRows[0]));\n}\n\n'
            '}\n}\n')
    return text


def gen_tracing_visitor(table):
    """Test support: a visitor that reports every VisitEnter / VisitLeave with the IFC
    name of the class level (typed values with their Entity ending)."""
    classes = visited_classes(table)
    body = visitor_declaration(
        table, ['class IFCSchema_TracingVisitor : public IFCBase_EntityVisitor'],
        ['//! Hands every VisitEnter / VisitLeave on to OnEnter / OnLeave with the name of the class level.'],
        ['  ~IFCSchema_TracingVisitor() override;', '',
         '  virtual bool OnEnter (const char* theClass, const IFCSchema_BaseEntity& theEntity) = 0;',
         '  virtual void OnLeave (const char* theClass, const IFCSchema_BaseEntity& theEntity) = 0;', ''],
        ['bool VisitEnter (const %s&) override;', 'void VisitLeave (const %s&) override;'])
    header = guard('IFCSchema_TracingVisitor',
                   '#include <IFCSchema_EntityVisitor.hxx>\n\n' + namespace('\n'.join(body)))
    src = ['IFCSchema_TracingVisitor::~IFCSchema_TracingVisitor() = default;', '']
    for n, c in classes:
        label = c[len('IFCSchema_'):]
        src.append('bool IFCSchema_TracingVisitor::VisitEnter (const %s& e) { return OnEnter ("%s", e); }'
                   % (c, label))
        src.append('void IFCSchema_TracingVisitor::VisitLeave (const %s& e) { OnLeave ("%s", e); }'
                   % (c, label))
    return header, source(['IFCSchema_Classes.hxx', 'tests/IFCSchema_TracingVisitor.hxx'],
                          '\n'.join(src) + '\n')


class Output:
    def __init__(self, root):
        self.root = root
        self.files = {}  # relative path -> (kind, text)

    def add(self, kind, rel, text):
        self.files[rel] = (kind, text)

    def write(self):
        for rel, (_, text) in self.files.items():
            schema_table.write_if_changed(os.path.join(self.root, rel), text)


def generate(table, out):
    check(table)
    out.add('header', 'IFCSchema_Enums.hxx', gen_enums(table))
    out.add('header', 'IFCSchema_Forward.hxx', gen_forward(table))
    for name, alts in table.selects.items():
        out.add('header', 'IFCSchema_%s.hxx' % name, gen_select_header(name, alts, table))
    for e in table.entities.values():
        out.add('header', '%s.hxx' % class_name(e.name, table), gen_entity_header(e, table))
    for name, form in table.typed.items():
        out.add('header', '%s.hxx' % class_name(name, table), gen_typed_header(name, form, table))
    out.add('header', 'IFCSchema_Classes.hxx', gen_classes_header(table))
    out.add('header', 'IFCSchema_EntityVisitor.hxx', gen_visitor_header(table))
    out.add('header', 'IFCBase_EntityVisitor.hxx', gen_visitor_forward_header())
    out.add('header', 'IFCBase_VoidEntityVisitor.hxx', gen_void_visitor_header(table))
    for i, text in enumerate(gen_chunks(table)):
        out.add('source', 'IFCSchema_Classes_%02d.cxx' % i, text)
    out.add('source', 'IFCSchema_Selects.cxx', gen_selects_source(table))
    out.add('source', 'IFCSchema_EntityVisitor.cxx', gen_visitor_source(table))
    out.add('source', 'IFCBase_VoidEntityVisitor.cxx', gen_void_visitor_source(table))
    out.add('test', 'tests/IFCSchema_DefaultsTable.cxx', gen_defaults_test(table))
    header, src = gen_tracing_visitor(table)
    out.add('header', 'tests/IFCSchema_TracingVisitor.hxx', header)
    out.add('test', 'tests/IFCSchema_TracingVisitor.cxx', src)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--schema', default=schema_table.DEFAULT_PATH)
    ap.add_argument('--out', required=True)
    ap.add_argument('--list', action='store_true',
                    help='print "<kind> <path>" for every output instead of writing')
    ap.add_argument('--stamp', help='file touched after a successful run')
    args = ap.parse_args()
    table = schema_table.load(args.schema)
    out = Output(args.out)
    generate(table, out)
    if args.list:
        for rel, (kind, _) in sorted(out.files.items()):
            print('%s|%s' % (kind, os.path.join(args.out, rel)))
        return
    out.write()
    if args.stamp:
        with open(args.stamp, 'w') as f:
            f.write('')


if __name__ == '__main__':
    main()
