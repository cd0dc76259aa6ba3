/*
 * Links a handler to the generator: children are pasted through it, shapes travel wrapped in
 * TopoDS_HShape, and messages are filed against the entity being converted. The scope holds
 * references, so its const methods can still write the caller's result slot. PasteShape chains
 * Paste and IFCGTopo_ShapeOf, and writes theShape only on success.
 */
#include <IFCGTopo_HandlerScope.hxx>

#include <Base_GeneratorImplV2.hxx>
#include <IFCG_Paste.hxx>

#include <Message_Gravity.hxx>
#include <TopoDS_HShape.hxx>

namespace mirol {
namespace internal {

void IFCGTopo_HandlerScope::SetShape (const TopoDS_Shape& theShape) const
{
  // A null theShape still gives a non-null result, which IFCGTopo_ShapeOf reports as a shape.
  myResult = new TopoDS_HShape (theShape);
}

void IFCGTopo_HandlerScope::Fail (const char* theText) const
{
  AddFailMessage (Generator(), myEntity, theText);
}

void IFCGTopo_HandlerScope::Warn (const char* theText) const
{
  AddWarning (Generator(), myEntity, theText);
}

void IFCGTopo_HandlerScope::Inform (const char* theText) const
{
  Base_GeneratorV2& aGenerator = Generator();
  aGenerator.Impl().AddMessage (myEntity, Message_Info, aGenerator.tr (theText).Get());
}

bool IFCGTopo_HandlerScope::Paste (const boost::intrusive_ptr<Base_HandledObject>& theChild,
                                   Handle(Standard_Transient)& theOut) const
{
  return PasteEntity (Generator(), theChild, theOut);
}

bool IFCGTopo_HandlerScope::Paste (const boost::intrusive_ptr<Base_HandledObject>& theChild,
                                   Handle(Standard_Transient)& theOut, Base_GDriverContext& theChildContext) const
{
  return PasteEntity (Generator(), theChild, theOut, theChildContext);
}

bool IFCGTopo_HandlerScope::PasteShape (const boost::intrusive_ptr<Base_HandledObject>& theChild,
                                        TopAbs_ShapeEnum theType, TopoDS_Shape& theShape, bool theAllowNull) const
{
  Handle(Standard_Transient) aResult;
  if (!Paste (theChild, aResult)) {
    return false;
  }
  bool isShape = false;
  TopoDS_Shape aShape = IFCGTopo_ShapeOf (aResult, isShape);
  // Tells a wrapped null shape, which theAllowNull may admit, from a result of another kind, which
  // is refused regardless.
  if (!isShape) {
    return false;
  }
  if (aShape.IsNull()) {
    if (!theAllowNull) {
      return false;
    }
  } else if (theType != TopAbs_SHAPE && aShape.ShapeType() != theType) {
    // A face met where TopAbs_WIRE was asked for ends here.
    return false;
  }
  theShape = aShape;
  return true;
}

TopoDS_Shape IFCGTopo_ShapeOf (const Handle(Standard_Transient)& theResult, bool& theIsShape)
{
  const Handle(TopoDS_HShape) aShape = Handle(TopoDS_HShape)::DownCast (theResult);
  // DownCast gives null both for a null handle and for another type.
  theIsShape = !aShape.IsNull();
  return theIsShape ? aShape->Shape() : TopoDS_Shape();
}

}
}
