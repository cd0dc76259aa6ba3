#ifndef IFCGTopo_HandlerScope_HeaderFile
#define IFCGTopo_HandlerScope_HeaderFile

#include <Base_GDriverContext.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_HandledObject.hxx>
#include <IFCBase_Export.hxx>

#include <Standard_Transient.hxx>
#include <TopoDS_Shape.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

//! What one topology handler works on: the entity being converted, the result slot the
//! dispatcher hands over and the driver context the entity was pasted with (which names
//! the generator). Built on the stack by the dispatcher for one handler call.
class MIROLIFC_EXPORT IFCGTopo_HandlerScope
{
public:
  IFCGTopo_HandlerScope (const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                         Handle(Standard_Transient)& theResult,
                         Base_GDriverContext& theContext)
  : myEntity (theEntity), myResult (theResult), myContext (theContext) {}

  const boost::intrusive_ptr<Base_HandledObject>& Entity() const { return myEntity; }
  Base_GDriverContext& Context() const { return myContext; }
  Base_GeneratorV2& Generator() const { return *myContext.Generator(); }

  //! Stores theShape, wrapped in a new TopoDS_HShape, as the result.
  void SetShape (const TopoDS_Shape& theShape) const;

  //! Stores theObject itself as the result.
  void SetResult (const Handle(Standard_Transient)& theObject) const { myResult = theObject; }

  //! Reports a failure (gravity 4) about the entity.
  void Fail (const char* theText) const;

  //! Reports a warning (gravity 2) about the entity.
  void Warn (const char* theText) const;

  //! Reports an information message (gravity 1) about the entity.
  void Inform (const char* theText) const;

  //! Pastes theChild with a fresh driver context; true and theOut filled on success.
  bool Paste (const boost::intrusive_ptr<Base_HandledObject>& theChild, Handle(Standard_Transient)& theOut) const;

  //! Pastes theChild with theChildContext (into which the generator is stored first).
  bool Paste (const boost::intrusive_ptr<Base_HandledObject>& theChild, Handle(Standard_Transient)& theOut,
              Base_GDriverContext& theChildContext) const;

  //! Pastes theChild and gives its shape when the result is a TopoDS_HShape holding a
  //! shape of theType (any type for TopAbs_SHAPE; a null shape only when theAllowNull);
  //! false for a failed paste and for a result of another kind.
  bool PasteShape (const boost::intrusive_ptr<Base_HandledObject>& theChild, TopAbs_ShapeEnum theType,
                   TopoDS_Shape& theShape, bool theAllowNull = false) const;

private:
  const boost::intrusive_ptr<Base_HandledObject>& myEntity;
  Handle(Standard_Transient)& myResult;
  Base_GDriverContext& myContext;
};

//! The shape held by theResult when it is a TopoDS_HShape, else a null shape (theIsShape false).
MIROLIFC_EXPORT TopoDS_Shape IFCGTopo_ShapeOf (const Handle(Standard_Transient)& theResult, bool& theIsShape);

}
}

#endif
