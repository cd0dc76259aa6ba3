#ifndef IFCBase_ImportErrorSaver_HeaderFile
#define IFCBase_ImportErrorSaver_HeaderFile

#include <Base_ErrorSaver.hxx>
#include <Base_RWInfo.hxx>
#include <IFCBase_Export.hxx>

#include <memory>

namespace mirol {
namespace internal {

//! Turns the problems reported about single entities into import errors of a read.
//! Reports may come from any number of threads at once; without a Base_RWInfo they are dropped.
class MIROLIFC_EXPORT IFCBase_ImportErrorSaver : public Base_ErrorSaver
{
public:
  explicit IFCBase_ImportErrorSaver (const std::shared_ptr<Base_RWInfo>& theInfo) : myInfo (theInfo) {}
  ~IFCBase_ImportErrorSaver() override;

  using Base_ErrorSaver::SaveImportError;

  //! Appends an import error (theText1, theText2, theText3, "") to the read's list.
  void SaveImportError (const boost::intrusive_ptr<Base_HandledObject>& theObject,
                        const TCollection_ExtendedString& theText1,
                        const TCollection_ExtendedString& theText2,
                        const TCollection_ExtendedString& theText3) override;

private:
  std::shared_ptr<Base_RWInfo> myInfo;
};

}
}

#endif
