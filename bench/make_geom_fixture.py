#!/usr/bin/env python3
"""Writes a broken geometry fixture for ifcbench geom: make_geom_fixture.py KIND OUT.
truncated: a file cut in the middle of its DATA section; cyclic: a boolean result that is
its own operand, mapped items that map each other, a composite curve containing itself;
deep: 20,000 boolean results nested in each other; nested: 20,000 element assemblies, each
aggregating the next, the innermost a proxy with a block."""
import sys

HEAD = """ISO-10303-21;
HEADER;
FILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');
FILE_NAME('fixture.ifc','2026-01-01T00:00:00',(''),(''),'','','');
FILE_SCHEMA(('IFC2X3'));
ENDSEC;
DATA;
#1=IFCCARTESIANPOINT((0.,0.,0.));
#2=IFCAXIS2PLACEMENT3D(#1,$,$);
#3=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#2,$);
#4=IFCBLOCK(#2,1.,2.,3.);
"""
TAIL = "ENDSEC;\nEND-ISO-10303-21;\n"


def product(number, items):
    """A proxy whose body holds the given items (instance numbers)."""
    refs = ','.join('#%d' % i for i in items)
    return ("#%d=IFCBUILDINGELEMENTPROXY('0000000000000000000%03d',$,'proxy %d',$,$,$,#%d,$,$);\n"
            "#%d=IFCPRODUCTDEFINITIONSHAPE($,$,(#%d));\n"
            "#%d=IFCSHAPEREPRESENTATION(#3,'Body','CSG',(%s));\n"
            % (number, number % 1000, number, number + 1, number + 1, number + 2, number + 2, refs))


def main():
    kind, out = sys.argv[1], sys.argv[2]
    if kind == 'truncated':
        text = HEAD + "#10=IFCBOOLEANRESULT(.UNION.,#4,#4);\n" + product(100, [10, 4])
        text = text[:len(text) - 60]
    elif kind == 'cyclic':
        text = (HEAD
                + "#10=IFCBOOLEANRESULT(.DIFFERENCE.,#10,#4);\n"
                + "#20=IFCMAPPEDITEM(#21,#24);\n#21=IFCREPRESENTATIONMAP(#2,#22);\n"
                + "#22=IFCSHAPEREPRESENTATION(#3,'Body','MappedRepresentation',(#23));\n"
                + "#23=IFCMAPPEDITEM(#25,#24);\n#24=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#1,$,$);\n"
                + "#25=IFCREPRESENTATIONMAP(#2,#26);\n"
                + "#26=IFCSHAPEREPRESENTATION(#3,'Body','MappedRepresentation',(#20));\n"
                + "#30=IFCCOMPOSITECURVE((#31),.F.);\n#31=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#30);\n"
                + "#32=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#30);\n#33=IFCDIRECTION((0.,0.,1.));\n"
                + "#34=IFCEXTRUDEDAREASOLID(#32,#2,#33,1.);\n"
                + product(100, [10, 20, 34]) + TAIL)
    elif kind == 'deep':
        depth = 20000
        lines = ["#%d=IFCBOOLEANRESULT(.UNION.,#%d,#4);\n" % (1000 + i, 1001 + i) for i in range(depth)]
        lines.append("#%d=IFCBLOCK(#2,1.,1.,1.);\n" % (1000 + depth))
        text = HEAD + ''.join(lines) + product(100, [1000]) + TAIL
    elif kind == 'nested':
        depth = 20000
        gid = lambda n: "'%022d'" % n
        lines = ["#20=IFCPROJECT(%s,$,'project',$,$,$,$,(#3),$);\n" % gid(20),
                 "#21=IFCSITE(%s,$,'site',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n" % gid(21),
                 "#22=IFCBUILDING(%s,$,'building',$,$,$,$,$,.ELEMENT.,$,$,$);\n" % gid(22),
                 "#23=IFCBUILDINGSTOREY(%s,$,'storey',$,$,$,$,$,.ELEMENT.,$);\n" % gid(23),
                 "#24=IFCRELAGGREGATES(%s,$,$,$,#20,(#21));\n" % gid(24),
                 "#25=IFCRELAGGREGATES(%s,$,$,$,#21,(#22));\n" % gid(25),
                 "#26=IFCRELAGGREGATES(%s,$,$,$,#22,(#23));\n" % gid(26),
                 "#27=IFCRELCONTAINEDINSPATIALSTRUCTURE(%s,$,$,$,(#1000),#23);\n" % gid(27)]
        for i in range(depth):
            number = 1000 + 2 * i
            inner = number + 2 if i + 1 < depth else 10
            lines.append("#%d=IFCELEMENTASSEMBLY(%s,$,'assembly %d',$,$,$,$,$,.NOTDEFINED.,.NOTDEFINED.);\n"
                         % (number, gid(number), i))
            lines.append("#%d=IFCRELAGGREGATES(%s,$,$,$,#%d,(#%d));\n" % (number + 1, gid(number + 1), number, inner))
        text = HEAD + product(10, [4]) + ''.join(lines) + TAIL
    else:
        sys.exit('unknown fixture ' + kind)
    with open(out, 'w') as f:
        f.write(text)


if __name__ == '__main__':
    main()
