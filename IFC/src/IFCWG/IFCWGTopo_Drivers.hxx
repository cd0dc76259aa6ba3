/*
 * Names the geometry and topology classes that the export has drivers for, and declares the
 * conversion method of each driver as an explicit specialisation. The classes stand in two list
 * macros, one for curves and surfaces and one for shapes, which apply a macro X given by the user
 * to each entry. Declarations are therefore generated from the list and cannot drift away from it.
 * A class added to a list is declared here at once, but also needs its include above and a
 * definition of its conversion in a source file, or the program will not link once the driver is
 * used.
 */
#ifndef IFCWGTopo_Drivers_HeaderFile
#define IFCWGTopo_Drivers_HeaderFile

#include <IFCWG_DriverBase.hxx>

#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

//! The transient drivers of the export, in the order of their registration.
#define IFCWGTOPO_TRANSIENT_DRIVERS(X)                                                                                \
  X (Geom2d_BSplineCurve)                                                                                             \
  X (Geom_BSplineCurve)                                                                                               \
  X (Geom2d_Circle)                                                                                                   \
  X (Geom_Circle)                                                                                                     \
  X (Geom2d_Ellipse)                                                                                                  \
  X (Geom_Ellipse)                                                                                                    \
  X (Geom2d_Line)                                                                                                     \
  X (Geom_Line)                                                                                                       \
  X (Geom_OffsetCurve)                                                                                                \
  X (Geom_TrimmedCurve)                                                                                               \
  X (Geom_BSplineSurface)                                                                                             \
  X (Geom_ConicalSurface)                                                                                             \
  X (Geom_CylindricalSurface)                                                                                         \
  X (Geom_Plane)                                                                                                      \
  X (Geom_RectangularTrimmedSurface)                                                                                  \
  X (Geom_SphericalSurface)                                                                                           \
  X (Geom_SurfaceOfLinearExtrusion)                                                                                   \
  X (Geom_SurfaceOfRevolution)                                                                                        \
  X (Geom_ToroidalSurface)

//! The shape drivers of the export (class, shape type), in the order of their registration.
#define IFCWGTOPO_SHAPE_DRIVERS(X)                                                                                    \
  X (TopoDS_Edge, 6)                                                                                                  \
  X (TopoDS_Face, 4)                                                                                                  \
  X (TopoDS_Shell, 3)                                                                                                 \
  X (TopoDS_Solid, 2)                                                                                                 \
  X (TopoDS_Vertex, 7)                                                                                                \
  X (TopoDS_Wire, 5)

namespace mirol {
namespace internal {

// Each driver's conversion is defined in the source of its family.
#define IFCWGTOPO_DECLARE_TRANSIENT(T)                                                                                \
  template <>                                                                                                         \
  MIROLIFC_EXPORT void IFCWG_TransientDriver<T>::Conversion (const Handle (Standard_Transient)&, Entity&,            \
                                                             Base_GDriverContext&);
// N is part of the driver's type, so the declaration, the definition and each use must agree on
// the same pair. The numbers are those of Open CASCADE's TopAbs_ShapeEnum, from 2 for a solid to 7
// for a vertex: the entry (TopoDS_Face, 4) declares ConvertShape of IFCWG_ShapeDriver<TopoDS_Face,
// 4>. Compounds (0) and compsolids (1) have no entry. Unlike a transient driver, a shape driver is
// also handed the generator context.
#define IFCWGTOPO_DECLARE_SHAPE(T, N)                                                                                 \
  template <>                                                                                                         \
  MIROLIFC_EXPORT void IFCWG_ShapeDriver<T, N>::ConvertShape (const TopoDS_Shape&, Entity&, Base_GDriverContext&,    \
                                                              IFCWGTopo_GeneratorContext&);
// C++ requires an explicit specialisation to be declared before the first use that would
// instantiate the general template, in each source where such a use occurs, and a compiler need
// not report a breach. Code that uses these drivers should therefore include this header first.
// Each expansion ends with its own semicolon, so the list entries need no separator. The two
// declaring macros are undefined again below, while the list macros stay available to files that
// include this one.
IFCWGTOPO_TRANSIENT_DRIVERS (IFCWGTOPO_DECLARE_TRANSIENT)
IFCWGTOPO_SHAPE_DRIVERS (IFCWGTOPO_DECLARE_SHAPE)
#undef IFCWGTOPO_DECLARE_TRANSIENT
#undef IFCWGTOPO_DECLARE_SHAPE

}
}

#endif
