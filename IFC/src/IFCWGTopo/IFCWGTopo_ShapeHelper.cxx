#include <IFCWGTopo_ShapeHelper.hxx>

#include <Base_GDriverContext.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_HandledObjectTransientWrapper.hxx>

#include <Algo_Shape.hxx>
#include <Precision.hxx>

#include <cmath>
#include <string>

namespace mirol {
namespace internal {

namespace {

void Report (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape, Message_Gravity theGravity,
             const char* theText, int theNumber)
{
  std::string aText (theText);
  if (theNumber >= 0) {
    const std::size_t aPosition = aText.find ("%d");
    if (aPosition != std::string::npos) {
      aText.replace (aPosition, 2, std::to_string (theNumber));
    }
  }
  Message_Msg aMessage = theGenerator.tr (aText.c_str());
  theGenerator.Impl().AddMessage (theShape, theGravity, aMessage.Get());
}

}

boost::intrusive_ptr<Base_HandledObject> PasteShape (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape)
{
  Handle (Standard_Transient) aResult;
  boost::intrusive_ptr<Base_Binder> aBinder;
  Base_GDriverContext aContext (theGenerator);
  if (!theGenerator.Impl().Paste (theShape, aResult, aBinder, aContext, true)) {
    return nullptr;
  }
  const Handle (Base_HandledObjectTransientWrapper) aWrapper = Handle (Base_HandledObjectTransientWrapper)::DownCast (aResult);
  return aWrapper.IsNull() ? nullptr : aWrapper->Object();
}

void ReportFailure (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape, const char* theText, int theNumber)
{
  Report (theGenerator, theShape, Message_Fail, theText, theNumber);
}

void ReportWarning (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape, const char* theText, int theNumber)
{
  Report (theGenerator, theShape, Message_Warning, theText, theNumber);
}

void ReportInfo (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape, const char* theText)
{
  Report (theGenerator, theShape, Message_Info, theText, -1);
}

bool HasClearPlanarArea (const TopoDS_Face& theFace)
{
  Algo_Shape::PlanarLoops aLoops;
  if (!Algo_Shape::StraightPlanarLoops (theFace, aLoops) || aLoops.NbEdges < 3 || !aLoops.Closes()) {
    return false;
  }
  // The face's box (from its range on the plane) is at most four times its corners' box,
  // widened by the tolerances.
  const double aSize = 4. * (aLoops.Extent + 4. * aLoops.Tolerance);
  const double anArea = std::fabs (aLoops.VectorArea.Dot (aLoops.Plane.Axis().Direction().XYZ()));
  return anArea - aLoops.Margin() > 100. * Precision::Confusion() * aSize;
}

}
}
