/*
 * Copies the representation and body into the context of one body's generator and shares ownership
 * of the part context; myFaceted starts at 0 and the seam and loop maps start empty.
 */
#include <IFCWGTopo_GeneratorContext.hxx>

#include <IFCModelWG_PartConverterContext.hxx>

namespace mirol {
namespace internal {

IFCWGTopo_GeneratorContext::IFCWGTopo_GeneratorContext (const ModelData_BRepRepresentation& theRepresentation,
                                                        const ModelData_Body& theBody,
                                                        const std::shared_ptr<IFCModelWG_PartConverterContext>& thePart)
: myRepresentation (theRepresentation), myBody (theBody), myPartContext (thePart), myFaceted (0)
{
}

IFCWGTopo_GeneratorContext::~IFCWGTopo_GeneratorContext() {}

}
}
