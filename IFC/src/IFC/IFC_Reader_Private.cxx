/*
 * Carries out a read in two stages. ReadFile parses a file into an entity model and keeps it; the
 * Transfer overloads then convert that model and return false while there is none. Parser and
 * converter work with the same parameters record and progress status.
 */
#include <IFC_Reader_Private.hxx>

#include <Base_AnalyticsCollector.hxx>
#include <IFCBIM_Converter.hxx>
#include <IFC_StartUp.hxx>
#include <IFCBase_Model.hxx>
#include <IFCRM_Parser.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMToModelConverter.hxx>
#include <ModelData_Model.hxx>

namespace mirol {
namespace internal {

IFC_Reader_Private::IFC_Reader_Private()
{
  // Runs for every reader; an exception from it passes out of the constructor.
  IFC_StartUp::InitStatic();
}

IFC_Reader_Private::~IFC_Reader_Private() = default;

bool IFC_Reader_Private::ReadFile (const Base_UTF16String& thePath)
{
  Base_AnalyticsCollector& aCollector = Base_AnalyticsCollector::GlobalInstance();
  aCollector.AddParam (myAnalyticsToken, "format", "ifc");
  aCollector.AddReaderParameters (myAnalyticsToken, myParameters);

  IFCRM_Parser aParser (myParameters.Impl());
  aParser.ProgressStatus() = myProgressStatus;
  const bool aResult = aParser.Parse (thePath);
  if (aResult) {
    // Replaced only on success, so after a failed read Transfer still works on the previous model.
    myModel = aParser.Model();
  }
  return aResult;
}

bool IFC_Reader_Private::Transfer (ModelData_BIMModel& theModel)
{
  return Transfer (myModel, theModel);
}

bool IFC_Reader_Private::Transfer (ModelData_Model& theModel)
{
  return Transfer (myModel, theModel);
}

float IFC_Reader_Private::ProgressWeight() const
{
  // Delayed conversion gives the reading stage the larger weight, 90 instead of 20.
  return myParameters.DelayedConversion() ? 90.f : 20.f;
}

std::vector<std::int32_t> IFC_Reader_Private::FixedIdList() const
{
  return MakeFixedIdList();
}

std::vector<std::int32_t> IFC_Reader_Private::MakeFixedIdList()
{
  // Count, then value: one element equal to 1. Braces would make two elements.
  return std::vector<std::int32_t> (1, 1);
}

bool IFC_Reader_Private::Transfer (const std::shared_ptr<IFCBase_Model>& theModel, ModelData_BIMModel& theBIMModel)
{
  if (!theModel) {
    return false;
  }
  IFCBIM_Converter aConverter (std::static_pointer_cast<IFC_ReaderParametersImpl> (myParameters.Impl()), myRWInfo,
                               myProgressStatus);
  return aConverter.Transfer (*theModel, theBIMModel);
}

bool IFC_Reader_Private::Transfer (const std::shared_ptr<IFCBase_Model>& theModel, ModelData_Model& theProductModel)
{
  if (!theModel) {
    return false;
  }
  IFCBIM_Converter aConverter (std::static_pointer_cast<IFC_ReaderParametersImpl> (myParameters.Impl()), myRWInfo,
                               myProgressStatus);
  // The product model is built from a temporary BIM model, so a failed first conversion leaves
  // theProductModel untouched.
  ModelData_BIMModel aBIMModel;
  if (!aConverter.Transfer (*theModel, aBIMModel)) {
    return false;
  }
  ModelData_BIMToModelConverter::Convert (aBIMModel, theProductModel, myProgressStatus, true);
  return true;
}

}
}
