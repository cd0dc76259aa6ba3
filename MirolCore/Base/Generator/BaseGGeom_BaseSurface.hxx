#ifndef BaseGGeom_BaseSurface_HeaderFile
#define BaseGGeom_BaseSurface_HeaderFile

#include <BaseGGeom_ParametricTransformer.hxx>
#include <BaseGGeom_UseCounter.hxx>

namespace mirol {
namespace internal {

//! The part of a surface result that does not depend on the surface class: the
//! parametric transformer and the U and V parameter scales.
class MIROLCORE_EXPORT BaseGGeom_BaseSurface : public BaseGGeom_UseCounter
{
public:
  BaseGGeom_BaseSurface (const Handle (Standard_Transient)& theSurface, double theUScale, double theVScale)
  : BaseGGeom_UseCounter (theSurface), myUScale (theUScale), myVScale (theVScale)
  {
  }
  ~BaseGGeom_BaseSurface() override {}

  const BaseGGeom_ParametricTransformer& Transformer() const noexcept { return myTransformer; }
  double UScale() const noexcept { return myUScale; }
  double VScale() const noexcept { return myVScale; }

  DEFINE_STANDARD_RTTIEXT (BaseGGeom_BaseSurface, BaseGGeom_UseCounter)

private:
  BaseGGeom_ParametricTransformer myTransformer;
  double myUScale;
  double myVScale;
};

DEFINE_STANDARD_HANDLE (BaseGGeom_BaseSurface, BaseGGeom_UseCounter)

//! A surface result over one Open CASCADE surface class.
template <class S>
class BaseGGeom_TBaseSurface : public BaseGGeom_BaseSurface
{
public:
  BaseGGeom_TBaseSurface (const Handle (S)& theSurface, double theUScale, double theVScale)
  : BaseGGeom_BaseSurface (theSurface, theUScale, theVScale)
  {
  }
  ~BaseGGeom_TBaseSurface() override {}

  Handle (S) Surface() const { return Handle (S)::DownCast (myObject); }

  // Run-time type information by hand: the macros do not work inside templates.
  typedef BaseGGeom_BaseSurface base_type;
  static const char* get_type_name() { return "BaseGGeom_TBaseSurface"; }
  static const Handle (Standard_Type)& get_type_descriptor() { return Standard_Type::Instance<BaseGGeom_TBaseSurface>(); }
  const Handle (Standard_Type)& DynamicType() const override { return get_type_descriptor(); }
};

}
}

#endif
