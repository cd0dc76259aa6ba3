#ifndef IFCModelWG_BRepRepresentationConverter_HeaderFile
#define IFCModelWG_BRepRepresentationConverter_HeaderFile

#include <Base_ProgressStatus.hxx>
#include <Base_String.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>

#include <memory>

namespace mirol {

class ModelData_BRepRepresentation;

namespace internal {

class IFCModelWG_PartConverterContext;

//! Turns the bodies of a B-rep representation into representation items (one per body,
//! through the body converter, in parallel where allowed) and gathers them by kind into
//! at most five "Body" shape representations, in the order "AdvancedBrep", "Brep",
//! "SurfaceModel", "GeometricSet", "Point".
class MIROLIFC_EXPORT IFCModelWG_BRepRepresentationConverter
{
public:
  using RepresentationList = Base_Vector<IFCSchema_IfcShapeRepresentationHandle>;

  IFCModelWG_BRepRepresentationConverter (const Base_ProgressStatus& theStatus,
                                          const std::shared_ptr<IFCModelWG_PartConverterContext>& theContext);

  //! The shape representations of theRepresentation's bodies; empty when nothing converts.
  RepresentationList operator() (const ModelData_BRepRepresentation& theRepresentation) const;

  //! The RepresentationType of an item's kind; null for an item outside the five kinds.
  static const char* RepresentationTypeOf (const IFCSchema_IfcRepresentationItemHandle& theItem);

private:
  Base_ProgressStatus myProgressStatus;
  std::shared_ptr<IFCModelWG_PartConverterContext> myContext;
};

}
}

#endif
