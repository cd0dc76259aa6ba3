#ifndef IFCGGeom_CompositeCurve_HeaderFile
#define IFCGGeom_CompositeCurve_HeaderFile

#include <Base_HandledObject.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_Forward.hxx>

#include <Standard_Handle.hxx>
#include <Standard_Transient.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

class Base_GDriverContext;
class Base_GeneratorV2;

//! Curves made of other curves. Both convert through theGenerator, report their messages
//! about theEntity (the entity being converted) and answer the result object to store, or
//! null.
class MIROLIFC_EXPORT IFCGGeom_CompositeCurve
{
public:
  //! A piece of the basis curve (a BaseGGeom_Curve or BaseGGeom_PCurve like the basis),
  //! between two trims given by parameter values (scaled by CurveScaleGetter) or by points
  //! projected on the basis. Without sense agreement the piece runs from the first trim to
  //! the second against the basis's direction. A basis that converts to a chain gives no
  //! result and no message.
  static Handle (Standard_Transient) ConvertTrimmedCurve (Base_GeneratorV2& theGenerator,
                                                          const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                                          const IFCSchema_IfcTrimmedCurve& theCurve);

  //! The chain of the curves of the segments in order (a TColGeom_HArray1OfCurve or
  //! TColGeom2d_HArray1OfCurve by the dimension of the first segment's parent curve), each
  //! segment without same sense appended reversed (reversed copies in reverse order: the
  //! parent's own result is never changed). Parents are pasted with theContext. Segments of
  //! another kind or dimension are skipped; a failed parent is reported and skipped.
  static Handle (Standard_Transient) ConvertCompositeCurve (Base_GeneratorV2& theGenerator,
                                                            const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                                            const IFCSchema_IfcCompositeCurve& theCurve,
                                                            Base_GDriverContext& theContext);
};

}
}

#endif
