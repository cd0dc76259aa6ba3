#ifndef ModelData_BIMBaseObjectImpl_HeaderFile
#define ModelData_BIMBaseObjectImpl_HeaderFile

#include <ModelData_BIMBaseObject.hxx>

#include <cstddef>
#include <optional>
#include <vector>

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

  //! The visit of theSelf (the handle of this object) when it holds nothing: Visit for a
  //! geometry element. ModelData_BIMBaseObject::Accept walks the containers.
  virtual void Accept (ModelData_BIMVisitor&, const ModelData_BIMBaseObject&) const {}

  //! True for an object that holds others (a host or a composite).
  virtual bool IsContainer() const noexcept { return false; }
  //! VisitEnter of a container: answers whether its children are to be walked.
  virtual bool Enter (ModelData_BIMVisitor&, const ModelData_BIMBaseObject&) const { return false; }
  //! VisitLeave of a container.
  virtual void Leave (ModelData_BIMVisitor&, const ModelData_BIMBaseObject&) const {}
  //! The objects a container holds, in order.
  virtual std::size_t NumberOfChildren() const noexcept { return 0; }
  virtual ModelData_BIMBaseObject Child (std::size_t theIndex) const;
  //! Moves the objects a container holds to theTarget; the container is left empty.
  virtual void TakeChildren (std::vector<ModelData_BIMBaseObject>&) {}

protected:
  //! Releases theObjects one after the other; an object released for the last time
  //! hands what it holds to theObjects first, so that nested containers are not
  //! destroyed inside each other's destructors (the nesting of a model read from a file
  //! is not bounded).
  static void ReleaseNested (std::vector<ModelData_BIMBaseObject>& theObjects) noexcept;

public:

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
