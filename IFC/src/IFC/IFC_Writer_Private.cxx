#include <IFC_Writer_Private.hxx>

#include <Base_AnalyticsCollector.hxx>
#include <IFCBase_Helper.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWM_FileWriter.hxx>
#include <IFC_Reader_Private.hxx>
#include <ModelData_BIMFromModelConverter.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_Model.hxx>

namespace mirol {
namespace internal {

IFC_Writer_Private::IFC_Writer_Private()
{
  IFCBase_Helper::InitStatic();
}

IFC_Writer_Private::~IFC_Writer_Private() = default;

bool IFC_Writer_Private::Transfer (const ModelData_BIMModel& /*theModel*/)
{
  Base_AnalyticsCollector& aCollector = Base_AnalyticsCollector::GlobalInstance();
  aCollector.AddParam (myAnalyticsToken, "format", "ifc");
  aCollector.AddWriterParameters (myAnalyticsToken, myParameters);
  // The export conversion is not in place yet: nothing is transferred, and the
  // entities of an earlier transfer (if any) stay.
  return false;
}

bool IFC_Writer_Private::Transfer (const ModelData_Model& theModel, const ModelData_SceneGraphElementFilter& /*theFilter*/)
{
  ModelData_BIMModel aBIMModel;
  ModelData_BIMFromModelConverter::Convert (theModel, aBIMModel, myProgressStatus, false);
  return Transfer (aBIMModel);
}

// Both WriteFile forms answer false until a transfer has produced a model builder.

bool IFC_Writer_Private::WriteFile (std::ostream& theStream)
{
  if (!myModelBuilder) {
    return false;
  }
  return IFCWM_FileWriter::Write (*myModelBuilder, myParameters, theStream);
}

bool IFC_Writer_Private::WriteFile (const Base_UTF16String& thePath)
{
  if (!myModelBuilder) {
    return false;
  }
  return IFCWM_FileWriter::Write (*myModelBuilder, myParameters, thePath, &myProgressStatus);
}

float IFC_Writer_Private::ProgressWeight() const
{
  return 70.f;
}

std::vector<std::int32_t> IFC_Writer_Private::FixedIdList() const
{
  return IFC_Reader_Private::MakeFixedIdList();
}

}
}
