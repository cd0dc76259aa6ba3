#ifndef ModelData_ModelImpl_HeaderFile
#define ModelData_ModelImpl_HeaderFile

#include <Base_Export.hxx>
#include <Base_PublicObject.hxx>
#include <Base_UTF16String.hxx>

namespace mirol {
namespace internal {

//! The content of a product-structure model.
class MIROLCORE_EXPORT ModelData_ModelImpl : public Base_PublicObjectImpl
{
public:
  explicit ModelData_ModelImpl (const Base_UTF16String& theName);
  ~ModelData_ModelImpl() override;

  const Base_UTF16String& Name() const noexcept { return myName; }
  void SetName (const Base_UTF16String& theName) { myName = theName; }

private:
  Base_UTF16String myName;
};

}
}

#endif
