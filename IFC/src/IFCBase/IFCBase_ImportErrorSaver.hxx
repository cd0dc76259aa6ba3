#ifndef IFCBase_ImportErrorSaver_HeaderFile
#define IFCBase_ImportErrorSaver_HeaderFile

#include <Base_ErrorSaver.hxx>
#include <Base_ImportErrorImpl.hxx>
#include <Base_RWInfo.hxx>
#include <IFCBase_Export.hxx>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <memory>

namespace mirol {
namespace internal {

//! An import error about one entity: its texts, and the instance number of the entity that
//! the report named (0 when it named none or one without a number). The entity itself is not
//! kept: a handle that outlived the entity model would keep a reference cycle of the file
//! from being released with it.
class MIROLIFC_EXPORT IFCBase_EntityImportError : public Base_ImportErrorImpl
{
public:
  IFCBase_EntityImportError (const Base_UTF16String& theText1, const Base_UTF16String& theText2,
                             const Base_UTF16String& theText3, std::uint64_t theNumber);
  ~IFCBase_EntityImportError() override;

  std::uint64_t Number() const noexcept { return myNumber; }

private:
  std::uint64_t myNumber;
};

//! Turns the problems reported about single entities into import errors of a read.
//! Reports may come from any number of threads at once; without a Base_RWInfo they are dropped.
class MIROLIFC_EXPORT IFCBase_ImportErrorSaver : public Base_ErrorSaver
{
public:
  explicit IFCBase_ImportErrorSaver (const std::shared_ptr<Base_RWInfo>& theInfo) : myInfo (theInfo) {}
  ~IFCBase_ImportErrorSaver() override;

  using Base_ErrorSaver::SaveImportError;

  //! Appends an import error (theText1, theText2, theText3, "") to the read's list: an
  //! IFCBase_EntityImportError with the instance number of theObject.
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
