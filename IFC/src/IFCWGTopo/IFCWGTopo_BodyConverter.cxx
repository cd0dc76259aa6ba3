#include <IFCWGTopo_BodyConverter.hxx>

#include <Base_GeneratorV2.hxx>
#include <IFCModelWG_PartConverterContext.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_Body.hxx>

namespace mirol {
namespace internal {

IFCWGTopo_BodyConverter::IFCWGTopo_BodyConverter (const Base_ProgressStatus& theProgress, const ModelData_Body& theBody,
                                                  const ModelData_BRepRepresentation& theRepresentation,
                                                  const std::shared_ptr<IFCModelWG_PartConverterContext>& thePart)
: myProgress (theProgress),
  myBody (theBody),
  myRepresentation (theRepresentation),
  myPartContext (thePart)
{
}

IFCWGTopo_BodyConverter::~IFCWGTopo_BodyConverter() {}

void IFCWGTopo_BodyConverter::Convert() {}

}
}
