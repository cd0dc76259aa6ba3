#ifndef ModelData_Part_HeaderFile
#define ModelData_Part_HeaderFile

#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_PolyRepresentation.hxx>
#include <ModelData_SceneGraphElement.hxx>

namespace mirol {

//! A leaf of a product-structure model.
class MIROLCORE_EXPORT ModelData_Part : public ModelData_SceneGraphElement
{
  MODELDATA_OBJECT_CLASS (ModelData_Part, ModelData_SceneGraphElement)

  //! A new part named theName.
  explicit ModelData_Part (const Base_UTF16String& theName = Base_UTF16String());

  //! The part's B-rep representation; a null handle (no representation) when none was added.
  ModelData_BRepRepresentation BRepRepresentation() const;

  //! Gives the part theRepresentation (shared, not copied), replacing the one it had.
  void AddRepresentation (const ModelData_BRepRepresentation& theRepresentation);

  //! The part's polygonal representation; a null handle when none was added.
  ModelData_PolyRepresentation PolyRepresentation() const;

  //! Gives the part theRepresentation (shared, not copied), replacing the one it had.
  void AddRepresentation (const ModelData_PolyRepresentation& theRepresentation);

  //! Selects representations in Accept.
  enum RepresentationMask {
    BRepMask = 1, //!< the B-rep representation
    PolyMask = 64 //!< the polygonal representation
  };

  //! Receives the representations of a part (Accept).
  class MIROLCORE_EXPORT RepresentationVisitor
  {
  public:
    virtual ~RepresentationVisitor();
    virtual void operator() (const ModelData_PolyRepresentation& theRepresentation) = 0;
    virtual void operator() (const ModelData_BRepRepresentation& theRepresentation) = 0;
  };

  //! Visits the representations selected by theMask (RepresentationMask values or-ed) that
  //! the part has and that are not null: the polygonal one first, then the B-rep.
  void Accept (RepresentationVisitor& theVisitor, int theMask) const;
};

}

#endif
