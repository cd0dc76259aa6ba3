#ifndef IFCModelG_BodyExtractor_HeaderFile
#define IFCModelG_BodyExtractor_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCG_BodyCollector.hxx>

namespace mirol {
namespace internal {

class IFCSchema_IfcRepresentation;

//! Picks the body items out of a representation (see BodyCollector).
class MIROLIFC_EXPORT IFCModelG_BodyExtractor
{
public:
  IFCModelG_BodyExtractor();
  ~IFCModelG_BodyExtractor();

  //! Replaces the list by the body items of theRepresentation, in the order of its Items;
  //! an item listed twice is there twice.
  void Extract (const IFCSchema_IfcRepresentation& theRepresentation);

  const IFCModelG_BodyItems& Items() const noexcept { return myItems; }

private:
  IFCModelG_BodyItems myItems;
};

}
}

#endif
