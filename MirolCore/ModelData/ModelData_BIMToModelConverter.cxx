#include <ModelData_BIMToModelConverter.hxx>

#include <Base_ProgressScope.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_Model.hxx>

namespace mirol {

void ModelData_BIMToModelConverter::Convert (const ModelData_BIMModel& /*theSource*/, ModelData_Model& /*theTarget*/,
                                             Base_ProgressStatus& theProgress, bool /*theWithProperties*/)
{
  // A BIM model holds no elements yet, so there is nothing to add to the target.
  Base_ProgressScope aScope (theProgress);
}

}
