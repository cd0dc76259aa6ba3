/*
 * Fills the header records of an IFC file, with the schema name chosen by the version in the
 * stored parameters.
 */
#include <IFCWM_FileHeaderBuilder.hxx>

#include <IFC_WriterParametersImpl.hxx>

namespace mirol {
namespace internal {

void IFCWM_FileHeaderBuilder::BuildDescription (P21Schema_FileDescription& theRecord)
{
  theRecord.description.emplace_back ("IFC Model");
  theRecord.implementationLevel = "2;1";
}

void IFCWM_FileHeaderBuilder::BuildName (const Base_UTF16String& theName, P21Schema_FileName& theRecord)
{
  BuildNameCommon (theName, myParameters, theRecord);
}

void IFCWM_FileHeaderBuilder::BuildSchema (P21Schema_FileSchema& theRecord)
{
  // Names are appended, so calling this twice on one record would list the schema twice.
  switch (IFC_WriterParametersImpl::VersionOf (myParameters)) {
    case IFC_WriterVersion::IFC2X3: theRecord.emplace_back ("IFC2X3"); break;
    case IFC_WriterVersion::IFC4: theRecord.emplace_back ("IFC4"); break;
    default: break;
  }
}

}
}
