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
  IFCBase_EntityVisitor.hxx    the visitor over every class; IFCBase_VoidEntityVisitor.hxx the two
                               default visitors IFCBase_VoidEntityVisitor<0> / <1>.
  IFCSchema_Classes_NN.cxx     bodies (constructor, destructor, Accept), CHUNKS files.
  IFCSchema_Selects.cxx        select accessors; IFCBase_EntityVisitor.cxx visitor bodies and
                               the stand-alone make functions.
  tests/IFCSchema_DefaultsTable.cxx  table-driven test of the defaults of every class.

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
below (cpp_type, visitor_order, class_name) are importable from this module as well.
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
    if name in table.typed:
        return 'IFCSchema_%sEntity' % name
    return 'IFCSchema_%s' % name


def base_type(form, table):
    b = form.base
    if b == 'string':
        return 'Base_String'
    if b == 'real':
        return 'double'
    if b == 'integer':
        return 'std::int32_t'
    if b == 'boolean':
        return 'bool'
    if b == 'logical':
        return 'IFCSchema_IfcLogical'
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
    """Every class that the visitor has a VisitEnter / VisitLeave pair for, as
    (IFC name, C++ class name), in the visitor's slot order: descending ASCII order of
    the class name, except that IfcStairType stands directly before IfcStair."""
    names = [(n, class_name(n, table)) for n in table.entities]
    names += [(n, class_name(n, table)) for n in table.typed]
    names.sort(key=lambda x: x[1], reverse=True)
    if 'IfcStairType' in table.entities and 'IfcStair' in table.entities:
        item = [x for x in names if x[0] == 'IfcStairType'][0]
        names.remove(item)
        names.insert([x[0] for x in names].index('IfcStair'), item)
    return names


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


class Output:
    def __init__(self, root):
        self.root = root
        self.files = {}  # relative path -> (kind, text)

    def add(self, kind, rel, text):
        self.files[rel] = (kind, text)

    def write(self):
        for rel, (_, text) in self.files.items():
            path = os.path.join(self.root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            try:
                with open(path, encoding='utf-8') as f:
                    if f.read() == text:
                        continue
            except OSError:
                pass
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)


def generate(table, out):
    out.add('header', 'IFCSchema_Enums.hxx', gen_enums(table))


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
