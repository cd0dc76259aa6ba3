#ifndef IFCGGeom_SurfaceRun_HeaderFile
#define IFCGGeom_SurfaceRun_HeaderFile

#include "IFCGGeom_TestData.hxx"

#include <Base_GeneratorV2.hxx>
#include <IFCG_GeneratorHelper.hxx>
#include <BaseGGeom_Surface.hxx>
#include <IFCG_Paste.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include <TCollection_AsciiString.hxx>

#include <string>
#include <vector>

namespace mirol {
namespace internal {

//! A fixture model (DATA text, IFC4 unless told) and a generator with given unit and angle
//! factors.
struct IFCGGeom_SurfaceRun
{
  std::shared_ptr<IFCBase_Model> Model;
  boost::shared_ptr<Base_GeneratorV2> Generator;

  explicit IFCGGeom_SurfaceRun (const std::string& theData, double theUnitCoef = 1.0, double theAngleCoef = 1.0,
                                const std::string& theSchema = "IFC4")
  : Model (IFCGGeom_ReadData (theSchema, theData)),
    Generator (IFCG_GeneratorHelper::Create (Base_UTF16String(), std::make_shared<IFC_ReaderParametersImpl>(), nullptr,
                                             1e-7, theUnitCoef, theAngleCoef))
  {
  }

  boost::intrusive_ptr<Base_HandledObject> Entity (std::uint64_t theRank) const
  {
    if (!Model) {
      return nullptr;
    }
    const auto anEntry = Model->Entities().find (theRank);
    return anEntry == Model->Entities().end() ? nullptr : anEntry->Entity;
  }

  //! The result of #theRank as T, null when the paste fails or gives another kind.
  template <class T>
  Handle (T) Paste (std::uint64_t theRank = 1) const
  {
    Handle (Standard_Transient) aResult;
    if (!PasteEntity (*Generator, Entity (theRank), aResult)) {
      return Handle (T)();
    }
    return Handle (T)::DownCast (aResult);
  }

  //! The surface of the result of #theRank as a Surface (a Geom_Surface class), with
  //! thePasted (when given) set to that result; null when the paste fails or gives another
  //! kind.
  template <class Surface>
  Handle (Surface) PasteSurface (std::uint64_t theRank = 1, Handle (BaseGGeom_Surface)* thePasted = nullptr) const
  {
    const Handle (BaseGGeom_Surface) aResult = Paste<BaseGGeom_Surface> (theRank);
    if (thePasted) {
      *thePasted = aResult;
    }
    return aResult.IsNull() ? Handle (Surface)() : Handle (Surface)::DownCast (aResult->Surface());
  }

  //! The texts of the messages, in order.
  std::vector<std::string> Messages() const
  {
    std::vector<std::string> aTexts;
    for (const Base_GeneratorV2::Message& aMessage : Generator->Messages()) {
      aTexts.push_back (TCollection_AsciiString (aMessage.Text).ToCString());
    }
    return aTexts;
  }
};

}
}

#endif
