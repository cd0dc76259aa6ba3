/*
 * Accepts surface shading entities unconditionally: the visit returns true without reading the
 * entity.
 */
#include <IFCWG_WorkAroundEntityAppender.hxx>

#include <IFCSchema_IfcSurfaceStyleShading.hxx>

namespace mirol {
namespace internal {

bool IFCWG_WorkAroundEntityAppender::VisitEnter (const IFCSchema_IfcSurfaceStyleShading&)
{
  return true;
}

}
}
