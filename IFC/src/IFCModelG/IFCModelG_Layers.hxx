#ifndef IFCModelG_Layers_HeaderFile
#define IFCModelG_Layers_HeaderFile

#include <Base_String.hxx>
#include <IFCBase_Export.hxx>
#include <ModelData_Layer.hxx>

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace mirol {
namespace internal {

class IFCSchema_IfcPresentationLayerAssignment;

//! Layers of the target model matched to layer assignments by name.
class MIROLIFC_EXPORT IFCModelG_Layers
{
public:
  //! For each assignment in order, the first layer of theLayers named like it; an
  //! assignment whose name no layer has gives nothing.
  static std::vector<ModelData_Layer> Find (
    const Base_Vector<boost::intrusive_ptr<IFCSchema_IfcPresentationLayerAssignment>>& theAssignments,
    const Base_Vector<ModelData_Layer>& theLayers);
};

}
}

#endif
