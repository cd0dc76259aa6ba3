/*
 * Stores one text at construction and returns it for whatever source is asked about.
 */
#ifndef Base_ConstantMessageContextProviderV2_HeaderFile
#define Base_ConstantMessageContextProviderV2_HeaderFile

#include <Base_MessageContextProviderV2.hxx>

namespace mirol {
namespace internal {

//! A provider that answers the same text for every source.
template <class T>
class Base_ConstantMessageContextProviderV2 : public Base_MessageContextProviderV2<T>
{
public:
  explicit Base_ConstantMessageContextProviderV2 (const TCollection_ExtendedString& theText) : myText (theText) {}
  ~Base_ConstantMessageContextProviderV2() override {}

  // The source is never read, so its state cannot affect the answer; the caller gets its own copy
  // of the text.
  TCollection_ExtendedString ContextText (const T& /*theSource*/) const override { return myText; }

private:
  TCollection_ExtendedString myText;
};

}
}

#endif
