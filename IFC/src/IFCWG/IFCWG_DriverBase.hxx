#ifndef IFCWG_DriverBase_HeaderFile
#define IFCWG_DriverBase_HeaderFile

#include <Base_GDriverContext.hxx>
#include <Base_GDriverV3.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_HandledObject.hxx>
#include <Base_HandledObjectTransientWrapper.hxx>
#include <IFCWGTopo_GeneratorContext.hxx>

#include <Standard_Transient.hxx>
#include <Standard_Type.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopoDS_Shape.hxx>

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace mirol {
namespace internal {

//! The export drivers' common frame: the result of a conversion is a
//! Base_HandledObjectTransientWrapper, and the driver writes its entity into it (left
//! empty on failure).
template <class T, class Base>
class IFCWG_DriverBase : public Base
{
public:
  using Source = typename Base::SourceType;
  using Entity = boost::intrusive_ptr<Base_HandledObject>;

  void Convert (const Source& theSource, Handle (Standard_Transient)& theResult, Base_GDriverContext& theContext) override
  {
    if (theResult.IsNull()) {
      theResult = new Base_HandledObjectTransientWrapper();
    }
    const Handle (Base_HandledObjectTransientWrapper) aWrapper =
      Handle (Base_HandledObjectTransientWrapper)::DownCast (theResult);
    if (!aWrapper.IsNull()) {
      Conversion (theSource, aWrapper->Object(), theContext);
    }
  }

  void Convert (const Source& theSource, Handle (Standard_Transient)& theResult, Base_GeneratorV2& theGenerator) override
  {
    Base_GDriverContext aContext (theGenerator);
    Convert (theSource, theResult, aContext);
  }

  //! Writes the entity of theSource into theEntity; leaves it empty on failure.
  virtual void Conversion (const Source& theSource, Entity& theEntity, Base_GDriverContext& theContext) = 0;
};

//! The driver of one Open CASCADE geometry class (Geom_ or Geom2d_).
template <class T>
class IFCWG_TransientDriver
: public IFCWG_DriverBase<T, Base_GDriverV3C<Handle (Standard_Transient), const Handle (Standard_Type)&>>
{
public:
  using Entity = boost::intrusive_ptr<Base_HandledObject>;

  const Handle (Standard_Type)& HandledType() const override { return T::get_type_descriptor(); }

  void Conversion (const Handle (Standard_Transient)& theSource, Entity& theEntity, Base_GDriverContext& theContext) override;
};

//! The driver of one shape type N (T its TopoDS_ class). Its conversion runs only in a
//! generator that has a body's generator context; elsewhere the entity stays empty.
template <class T, int N>
class IFCWG_ShapeDriver : public IFCWG_DriverBase<T, Base_GDriverV3C<TopoDS_Shape, TopAbs_ShapeEnum>>
{
public:
  using Entity = boost::intrusive_ptr<Base_HandledObject>;

  TopAbs_ShapeEnum HandledType() const override { return static_cast<TopAbs_ShapeEnum> (N); }

  void Conversion (const TopoDS_Shape& theSource, Entity& theEntity, Base_GDriverContext& theContext) override
  {
    Base_GeneratorV2* aGenerator = theContext.Generator();
    if (aGenerator == nullptr) {
      return;
    }
    IFCWGTopo_GeneratorContext* aBodyContext = dynamic_cast<IFCWGTopo_GeneratorContext*> (aGenerator->Context().get());
    if (aBodyContext == nullptr) {
      return;
    }
    ConvertShape (theSource, theEntity, theContext, *aBodyContext);
  }

  //! The conversion proper, with the body's generator context.
  void ConvertShape (const TopoDS_Shape& theSource, Entity& theEntity, Base_GDriverContext& theContext,
                     IFCWGTopo_GeneratorContext& theBodyContext);
};

}
}

#endif
