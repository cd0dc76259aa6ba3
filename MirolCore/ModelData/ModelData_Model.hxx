#ifndef ModelData_Model_HeaderFile
#define ModelData_Model_HeaderFile

#include <Base_Export.hxx>
#include <Base_PublicObject.hxx>
#include <Base_UTF16String.hxx>

#include <cstddef>

namespace mirol {

namespace internal {
class ModelData_ModelImpl;
}

//! A product-structure model: a handle; copies share the content.
class MIROLCORE_EXPORT ModelData_Model : public Base_PublicObject
{
public:
  explicit ModelData_Model (const Base_UTF16String& theName = Base_UTF16String());

  const Base_UTF16String& Name() const noexcept;
  void SetName (const Base_UTF16String& theName);

  std::size_t NumberOfRoots() const noexcept { return 0; }
  bool IsEmpty() const noexcept { return NumberOfRoots() == 0; }

  void Swap (ModelData_Model& theOther) noexcept { SwapImpl (theOther); }

private:
  internal::ModelData_ModelImpl& Content() const noexcept;
};

}

#endif
