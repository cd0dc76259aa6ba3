#ifndef ModelData_BIMBaseObjectImpl_HeaderFile
#define ModelData_BIMBaseObjectImpl_HeaderFile

#include <ModelData_BIMBaseObject.hxx>

#include <optional>

namespace mirol {
namespace internal {

//! The content of every BIM object: its name and its property tables.
class MIROLCORE_EXPORT ModelData_BIMBaseObjectImpl : public ModelData_BaseObjectImpl
{
public:
  ModelData_BIMBaseObjectImpl();
  ~ModelData_BIMBaseObjectImpl() override;

  //! The library, made on first use.
  const ModelData_BIMPropertyLibrary& Properties() const;

  //! Visits theSelf (the handle of this object) and what it holds.
  virtual void Accept (ModelData_BIMVisitor& theVisitor, const ModelData_BIMBaseObject& theSelf) const = 0;

private:
  mutable std::optional<ModelData_BIMPropertyLibrary> myProperties;
};

//! The content of an element.
class MIROLCORE_EXPORT ModelData_BIMElementImpl : public ModelData_BIMBaseObjectImpl
{
public:
  ModelData_BIMElementImpl();
  ~ModelData_BIMElementImpl() override;
};

}
}

#endif
