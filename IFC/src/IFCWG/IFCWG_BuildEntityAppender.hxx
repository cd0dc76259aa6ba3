#ifndef IFCWG_BuildEntityAppender_HeaderFile
#define IFCWG_BuildEntityAppender_HeaderFile

#include <IFCWG_EntityAppender.hxx>

namespace mirol {
namespace internal {

//! The appender of Build: as its base, except that a surface style shading met again
//! is still entered, so that its surface colour is numbered even when an earlier
//! visit was cut short.
class MIROLIFC_EXPORT IFCWG_BuildEntityAppender : public IFCWG_EntityAppender
{
public:
  using IFCWG_EntityAppender::IFCWG_EntityAppender;
  using IFCWG_EntityAppender::VisitEnter;

  bool VisitEnter (const IFCSchema_IfcSurfaceStyleShading& theEntity) override;
};

}
}

#endif
