#ifndef ModelAlgo_SceneGraphConverter_HeaderFile
#define ModelAlgo_SceneGraphConverter_HeaderFile

#include <Base_Export.hxx>
#include <Base_UTF16String.hxx>
#include <ModelAlgo_BRepMesherParameters.hxx>
#include <ModelData_PolyRepresentation.hxx>

#include <cstddef>
#include <vector>

namespace mirol {

class ModelData_BRepRepresentation;
class ModelData_Part;

//! Makes polygonal representations from B-reps.
class MIROLCORE_EXPORT ModelAlgo_SceneGraphConverter
{
public:
  //! A mesh of theBRep, not added anywhere; the B-rep and its shapes are left as they
  //! were (the mesher works on copies). One poly shape per body that yields one, in body
  //! order: a solid or sheet body gives one ModelData_IndexedTriangleSet whose adjacent
  //! faces share the nodes of their common edges (a closed solid gives a closed set),
  //! reversed faces flipped; a wire body gives a ModelData_PolyLineSet of one polyline per
  //! edge; an acorn body gives a ModelData_PolyPointSet of its vertices. With
  //! theCopyAppearances each set carries its body's appearance. theName names the
  //! representation. The indices of the bodies that failed to mesh, wholly (no set) or in
  //! part (a face without triangles), go to theFailedBodies when given. A null B-rep
  //! gives a null representation; a B-rep whose bodies give nothing, an empty one.
  static ModelData_PolyRepresentation MeshBRep (const ModelData_BRepRepresentation& theBRep, bool theCopyAppearances,
                                                const ModelAlgo_BRepMesherParameters& theParameters,
                                                const Base_UTF16String& theName,
                                                std::vector<std::size_t>* theFailedBodies = nullptr);

  //! MeshBRep of thePart's B-rep, added to thePart as its polygonal representation (which
  //! it replaces); answers it. A part without B-rep is left as it was and gets a null
  //! answer.
  static ModelData_PolyRepresentation CreatePolyForBRep (ModelData_Part& thePart, bool theCopyAppearances,
                                                         const ModelAlgo_BRepMesherParameters& theParameters,
                                                         const Base_UTF16String& theName);
};

}

#endif
