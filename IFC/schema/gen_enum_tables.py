#!/usr/bin/env python3
"""Generates the literal tables of the enumeration types from the schema table.

Usage: gen_enum_tables.py --out DIR [--stamp FILE]

Writes into DIR:
  IFCSchema_EnumTableObjects.cxx  the literal lists and the one object that builds the
                                  parse and generate table of every type at load (in ASCII
                                  order of the type names, parse before generate) and
                                  destroys them in reverse order at unload
  IFCSchema_EnumTables_NN.cxx     the tables' storage, grammar code and accessors,
                                  instantiated for a share of the types
  tests/IFCSchema_EnumTablesAll.cxx  test: every literal of every type reads and writes
                                  its value
Files whose text is unchanged are left alone; --stamp touches FILE afterwards.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import schema_table  # noqa: E402

BANNER = '// Generated from the schema table by gen_enum_tables.py; do not edit.'
CHUNKS = 8
LITERAL = re.compile(r'^[A-Z0-9_]{1,40}$')


class EnumTableError(Exception):
    pass


def ordered_types(table):
    """The enumeration types in ASCII order of their names (the order of construction)."""
    names = sorted(table.enums)
    for name in names:
        literals = table.enums[name]
        if len(literals) < 2:
            raise EnumTableError('%s: fewer than two literals' % name)
        if len(set(literals)) != len(literals):
            raise EnumTableError('%s: a literal stands twice' % name)
        for lit in literals:
            if not LITERAL.match(lit):
                raise EnumTableError('%s: malformed literal %r' % (name, lit))
    return names


def cpp_type(name):
    return 'IFCSchema_' + name


def gen_objects(table, names):
    out = [BANNER,
           '#include <IFCSchema_EnumTableStorage.hxx>',
           '#include <IFCSchema_Enums.hxx>',
           '',
           '#include <iterator>',
           '',
           'namespace mirol {',
           'namespace internal {',
           '',
           'namespace {',
           '']
    for name in names:
        literals = table.enums[name]
        out.append('const char* const the%sLiterals[] = {' % name)
        for i in range(0, len(literals), 6):
            out.append('  ' + ' '.join('"%s",' % lit for lit in literals[i:i + 6]))
        out.append('};')
        out.append('static_assert (std::size (the%sLiterals) == IFCSchema_EnumCount<%s>, '
                   '"literal list of %s");' % (name, cpp_type(name), name))
    out += ['',
            '//! Builds the tables of all types in one sequence (ASCII order of the type names,',
            '//! parse table before generate table) and destroys them in reverse order.',
            'class EnumTableSequence',
            '{',
            'public:',
            '  EnumTableSequence()',
            '  {']
    for name in names:
        t = cpp_type(name)
        n = len(table.enums[name])
        out.append('    ConstructEnumParseTable<%s> (the%sLiterals, %d);' % (t, name, n))
        out.append('    ConstructEnumGenerateTable<%s> (the%sLiterals, %d);' % (t, name, n))
    out += ['  }',
            '',
            '  ~EnumTableSequence()',
            '  {']
    for name in reversed(names):
        t = cpp_type(name)
        out.append('    DestroyEnumGenerateTable<%s>();' % t)
        out.append('    DestroyEnumParseTable<%s>();' % t)
    out += ['  }',
            '',
            '  EnumTableSequence (const EnumTableSequence&) = delete;',
            '  EnumTableSequence& operator= (const EnumTableSequence&) = delete;',
            '};',
            '',
            'const EnumTableSequence theEnumTables;',
            '',
            '}',
            '',
            '}',
            '}',
            '']
    return '\n'.join(out)


def gen_chunk(names):
    out = [BANNER,
           '#include <IFCSchema_EnumTableDefinitions.hxx>',
           '#include <IFCSchema_Enums.hxx>',
           '',
           'namespace mirol {',
           'namespace internal {',
           '']
    for name in names:
        t = cpp_type(name)
        out += ['template class EnumParseTable<%s>;' % t,
                'template class EnumGenerateTable<%s>;' % t,
                'template struct EnumTableStorage<%s>;' % t,
                'template void ConstructEnumParseTable<%s> (const char* const*, std::uint32_t);' % t,
                'template void ConstructEnumGenerateTable<%s> (const char* const*, std::uint32_t);' % t,
                'template void DestroyEnumParseTable<%s>() noexcept;' % t,
                'template void DestroyEnumGenerateTable<%s>() noexcept;' % t,
                'template const EnumParseTable<%s>& GetEnumParseTable<%s>() noexcept;' % (t, t),
                'template const EnumGenerateTable<%s>& GetEnumGenerateTable<%s>() noexcept;' % (t, t),
                'template bool IFCSchema_ParseEnum<%s> (const char*&, const char*, %s&) noexcept;' % (t, t),
                'template bool IFCSchema_GenerateEnum<%s> (%s, std::string&);' % (t, t),
                'template const char* IFCSchema_EnumLiteral<%s> (%s) noexcept;' % (t, t),
                'template bool IFCSchema_EnumFromLiteral<%s> (const char*, const char*, %s&) noexcept;'
                % (t, t),
                '']
    out += ['}', '}', '']
    return '\n'.join(out)


def gen_test(table, names):
    out = [BANNER,
           '#include <IFCSchema_EnumTableCheck.hxx>',
           '',
           'namespace mirol {',
           'namespace internal {',
           'namespace {',
           '',
           'TEST (IFCSchema_EnumTables, EveryLiteralOfEveryTypeReadsAndWritesItsValue)',
           '{']
    for name in names:
        literals = table.enums[name]
        out.append('  EXPECT_TRUE (CheckEnumTable<%s> ({' % cpp_type(name))
        for i in range(0, len(literals), 6):
            out.append('    ' + ' '.join('"%s",' % lit for lit in literals[i:i + 6]))
        out.append('  })) << "%s";' % name)
    out += ['}', '', '}', '}', '}', '']
    return '\n'.join(out)


def outputs(table):
    names = ordered_types(table)
    files = {'IFCSchema_EnumTableObjects.cxx': gen_objects(table, names)}
    size = (len(names) + CHUNKS - 1) // CHUNKS
    for k in range(CHUNKS):
        files['IFCSchema_EnumTables_%02d.cxx' % k] = gen_chunk(names[k * size:(k + 1) * size])
    files['tests/IFCSchema_EnumTablesAll.cxx'] = gen_test(table, names)
    return files


def main(argv):
    args = dict(zip(argv[1::2], argv[2::2]))
    if '--out' not in args:
        print(__doc__)
        return 2
    try:
        table = schema_table.load()
        schema_table.check(table)
        files = outputs(table)
    except (schema_table.SchemaError, EnumTableError) as e:
        print('gen_enum_tables.py: %s' % e, file=sys.stderr)
        return 1
    for name, text in files.items():
        schema_table.write_if_changed(os.path.join(args['--out'], name), text)
    if '--stamp' in args:
        with open(args['--stamp'], 'w', encoding='utf-8') as f:
            f.write('')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
