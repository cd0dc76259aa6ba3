#include <ModelData_BIMFromModelConverter.hxx>

#include <Base_ProgressScope.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_Model.hxx>

namespace mirol {

bool ModelData_BIMFromModelConverter::Convert (const ModelData_Model& /*theSource*/, ModelData_BIMModel& /*theTarget*/,
                                               Base_ProgressStatus& theProgress, bool /*theFlag*/)
{
  // A model holds no roots yet, so the BIM model stays empty.
  Base_ProgressScope aScope (theProgress);
  return !aScope.WasCanceled();
}

}
