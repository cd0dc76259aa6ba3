#ifndef IFCModelG_ModelWalker_HeaderFile
#define IFCModelG_ModelWalker_HeaderFile

#include <IFCBase_Export.hxx>

#include <memory>

namespace mirol {

class Base_ProgressStatus;
class ModelData_Model;

namespace internal {

class Base_RWInfo;
class IFCBase_Model;
class IFC_ReaderParametersImpl;

//! Converts an entity model straight into a product-structure model: builds its index,
//! adds a layer per distinct layer name to the target (unless it holds one of that
//! name), and walks the products from the project's decomposition down, calling the
//! product-structure converter for each entity met.
class MIROLIFC_EXPORT IFCModelG_ModelWalker
{
public:
  //! Fills theTarget from theModel; the conversion's import errors go to theInfo. False
  //! for a null entity model (the target untouched), for an index that could not be
  //! built (one import error), and when theStatus was cancelled during the walk.
  static bool Convert (const std::shared_ptr<IFCBase_Model>& theModel,
                       const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters, ModelData_Model& theTarget,
                       Base_ProgressStatus& theStatus, const std::shared_ptr<Base_RWInfo>& theInfo);
};

}
}

#endif
