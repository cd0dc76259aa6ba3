#ifndef ModelData_Layer_HeaderFile
#define ModelData_Layer_HeaderFile

#include <ModelData_BaseObject.hxx>

namespace mirol {

//! A named layer of a product-structure model. A new layer is null until it is named
//! (SetName, also with the empty text). Copies share one layer; == compares identity.
class MIROLCORE_EXPORT ModelData_Layer : public ModelData_BaseObject
{
  MODELDATA_OBJECT_CLASS (ModelData_Layer, ModelData_BaseObject)

  //! A new layer, null until named.
  ModelData_Layer();
  //! A new layer named theName.
  explicit ModelData_Layer (const Base_UTF16String& theName);
};

}

#endif
