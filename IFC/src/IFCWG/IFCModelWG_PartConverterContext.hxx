#ifndef IFCModelWG_PartConverterContext_HeaderFile
#define IFCModelWG_PartConverterContext_HeaderFile

#include <Base_Allocator.hxx>
#include <Base_UTF16String.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>
#include <ModelData_Appearance.hxx>

#include <oneapi/tbb/concurrent_unordered_map.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace mirol {
namespace internal {

class Base_RWInfo;
class IFC_WriterParametersImpl;

//! The state shared by the pieces that convert one part: the context of its shape
//! representations, its name, the writer's parameters and read/write information, its
//! appearance and style, and the style recorded for each produced representation item.
class MIROLIFC_EXPORT IFCModelWG_PartConverterContext
{
public:
  //! Items by entity identity.
  struct ItemHash
  {
    std::size_t operator() (const IFCSchema_IfcRepresentationItemHandle& theItem) const noexcept
    {
      return std::hash<const void*>() (theItem.get());
    }
  };
  struct ItemEqual
  {
    bool operator() (const IFCSchema_IfcRepresentationItemHandle& a,
                     const IFCSchema_IfcRepresentationItemHandle& b) const noexcept
    {
      return a.get() == b.get();
    }
  };
  //! Insert-if-absent (insert() keeps the first style of an item); safe for concurrent
  //! inserts. Its memory comes from the core's allocator.
  using ItemStyleMap = oneapi::tbb::concurrent_unordered_map<
    IFCSchema_IfcRepresentationItemHandle, IFCSchema_IfcPresentationStyleHandle, ItemHash, ItemEqual,
    Base_Allocator<std::pair<const IFCSchema_IfcRepresentationItemHandle, IFCSchema_IfcPresentationStyleHandle>>>;

  IFCModelWG_PartConverterContext (IFCSchema_IfcRepresentationContextHandle theContext, const Base_UTF16String& theName,
                                   const std::shared_ptr<IFC_WriterParametersImpl>& theParameters,
                                   const std::shared_ptr<Base_RWInfo>& theInfo);

  IFCSchema_IfcRepresentationContextHandle myContext;
  Base_UTF16String myName;
  std::shared_ptr<IFC_WriterParametersImpl> myParameters;
  std::shared_ptr<Base_RWInfo> myInfo;
  ModelData_Appearance myAppearance;
  IFCSchema_IfcPresentationStyleHandle myStyle;
  ItemStyleMap myItemStyles;
};

}
}

#endif
