/*
 * Builds layers on the content of named objects, adding only a type identity; the name and the
 * null state live in the base.
 */
#include <ModelData_Layer.hxx>

#include <Base_SharedRecord.hxx>

namespace mirol {

namespace internal {

//! The content of a layer: its name.
class MIROLCORE_EXPORT ModelData_LayerImpl : public ModelData_BaseObjectImpl
{
public:
  ModelData_TypeId TypeId() const noexcept override { return ModelData_Layer::GetTypeId(); }
};

}

MODELDATA_OBJECT_DEFINITION (ModelData_Layer, internal::ModelData_LayerImpl)

ModelData_Layer::ModelData_Layer()
  : ModelData_BaseObject (internal::Base_MakeShared<internal::ModelData_LayerImpl>())
{
}

ModelData_Layer::ModelData_Layer (const Base_UTF16String& theName) : ModelData_Layer()
{
  // Needs the content that the delegated constructor has just made.
  SetName (theName);
}

}
