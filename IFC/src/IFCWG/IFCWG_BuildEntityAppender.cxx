/*
 * Enters a surface style shading whatever its rank; the inherited leave still numbers it once.
 */
#include <IFCWG_BuildEntityAppender.hxx>

#include <IFCSchema_IfcSurfaceStyleShading.hxx>

namespace mirol {
namespace internal {

bool IFCWG_BuildEntityAppender::VisitEnter (const IFCSchema_IfcSurfaceStyleShading&)
{
  return true;
}

}
}
