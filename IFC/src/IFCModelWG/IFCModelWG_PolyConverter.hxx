#ifndef IFCModelWG_PolyConverter_HeaderFile
#define IFCModelWG_PolyConverter_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>

namespace mirol {

class ModelData_IndexedTriangleSet;
class ModelData_PolyLineSet;
class ModelData_PolyPointSet;

namespace internal {

class IFCModelWG_PartConverterContext;

//! The items of the poly shapes of a part, coordinates divided by the writer's length
//! factor; each records its style in the context.

//! A faceted B-rep of a closed shell when every edge of the set is used by two or more
//! triangles, else a shell-based surface model of one open shell; one IfcFace per
//! triangle, vertices shared. A triangle with a corner outside the vertex range or with
//! two equal corners gives no face. Null when no face is left.
MIROLIFC_EXPORT IFCSchema_IfcRepresentationItemHandle ConvertTriangleSet (const ModelData_IndexedTriangleSet& theSet,
                                                                          IFCModelWG_PartConverterContext& theContext);

//! A geometric curve set of one polyline per polyline of the set (points not shared);
//! null when the set has no polyline.
MIROLIFC_EXPORT IFCSchema_IfcRepresentationItemHandle ConvertPolyLineSet (const ModelData_PolyLineSet& theSet,
                                                                          IFCModelWG_PartConverterContext& theContext);

//! A geometric curve set of one point per vertex; null when the set has no vertex.
MIROLIFC_EXPORT IFCSchema_IfcRepresentationItemHandle ConvertPointSet (const ModelData_PolyPointSet& theSet,
                                                                       IFCModelWG_PartConverterContext& theContext);

}
}

#endif
