#ifndef IFCWG_Styles_HeaderFile
#define IFCWG_Styles_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>

#include <TopoDS_Shape.hxx>

namespace mirol {
class ModelData_PolyVertexSet;
namespace internal {

class Base_GeneratorV2;
class IFCModelWG_PartConverterContext;

// The styles of converted geometry, recorded in the part's item-style map (the first
// style recorded for an item stays).

//! Records the style of theShape's own appearance (in the representation of theGenerator's
//! body context) for theItem: a surface style for a solid, shell or face, a curve style for
//! a wire or edge, nothing for other kinds; a compound counts as its first child, an empty
//! compound gets nothing.
MIROLIFC_EXPORT void AddShapeStyle (const TopoDS_Shape& theShape, const IFCSchema_IfcRepresentationItemHandle& theItem,
                                    Base_GeneratorV2& theGenerator);

//! AddShapeStyle, except for the body's own shape (the body converter records that one).
MIROLIFC_EXPORT void AddSubShapeStyle (const TopoDS_Shape& theShape, const IFCSchema_IfcRepresentationItemHandle& theItem,
                                       Base_GeneratorV2& theGenerator);

//! Records the style of a converted poly set: its own appearance (a curve style for a
//! polyline set, a surface style otherwise) or, without one, the part's style.
MIROLIFC_EXPORT void AddPolyStyle (IFCModelWG_PartConverterContext& thePart, const ModelData_PolyVertexSet& theSet,
                                   const IFCSchema_IfcRepresentationItemHandle& theItem);

}
}

#endif
