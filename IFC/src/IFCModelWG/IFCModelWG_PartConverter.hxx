#ifndef IFCModelWG_PartConverter_HeaderFile
#define IFCModelWG_PartConverter_HeaderFile

#include <Base_ProgressStatus.hxx>
#include <Base_String.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>

#include <ModelData_Part.hxx>

#include <memory>

namespace mirol {

class Base_ProgressScope;

namespace internal {

class IFCModelWG_PartConverterContext;

//! Converts one part into IFC shape representations and the styled items of their
//! items. IFC4 with the B-rep switch on writes a part's B-rep as B-rep items; otherwise a
//! B-rep is meshed for this conversion only (the part is left as it was) and written as
//! triangle, polyline and point sets; a part without B-rep is written from its own
//! polygonal representation. Used once: construct, ConvertPart, read the two lists.
//! Different parts may be converted at the same time, each with its own context.
class MIROLIFC_EXPORT IFCModelWG_PartConverter
{
public:
  using RepresentationList = Base_Vector<IFCSchema_IfcShapeRepresentationHandle>;
  using StyledItemList = Base_Vector<IFCSchema_IfcStyledItemHandle>;

  //! Visits the representations of the part and appends what they give to the part
  //! converter's representations.
  class MIROLIFC_EXPORT RepresentationConverter : public ModelData_Part::RepresentationVisitor
  {
  public:
    RepresentationConverter (IFCModelWG_PartConverter& theConverter, Base_ProgressScope& theScope) noexcept
      : myConverter (&theConverter), myScope (&theScope)
    {
    }
    ~RepresentationConverter() override;

    RepresentationConverter (const RepresentationConverter&) = delete;
    RepresentationConverter& operator= (const RepresentationConverter&) = delete;

    //! One shape representation per poly shape that gives an item, in shape order.
    void operator() (const ModelData_PolyRepresentation& theRepresentation) override;
    //! The shape representations of the B-rep's bodies, one per kind of item.
    void operator() (const ModelData_BRepRepresentation& theRepresentation) override;

  private:
    IFCModelWG_PartConverter* myConverter;
    Base_ProgressScope* myScope;
  };

  //! A converter of thePart with empty lists; theStatus is the status of this part's task.
  IFCModelWG_PartConverter (const ModelData_Part& thePart, const std::shared_ptr<IFCModelWG_PartConverterContext>& theContext,
                            const Base_ProgressStatus& theStatus = Base_ProgressStatus());
  ~IFCModelWG_PartConverter();

  IFCModelWG_PartConverter (const IFCModelWG_PartConverter&) = delete;
  IFCModelWG_PartConverter& operator= (const IFCModelWG_PartConverter&) = delete;

  //! Fills both lists. Failures of single items are reported as import errors of the
  //! context's read/write information and leave the item out.
  void ConvertPart();

  const RepresentationList& Representations() const noexcept { return myRepresentations; }
  const StyledItemList& StyledItems() const noexcept { return myStyledItems; }

  RepresentationList myRepresentations;
  StyledItemList myStyledItems;
  Base_ProgressStatus myProgressStatus;
  const ModelData_Part& myPart;
  std::shared_ptr<IFCModelWG_PartConverterContext> myContext;
};

}
}

#endif
