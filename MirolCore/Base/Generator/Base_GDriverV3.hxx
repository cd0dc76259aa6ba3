#ifndef Base_GDriverV3_HeaderFile
#define Base_GDriverV3_HeaderFile

#include <Base_GDriverContext.hxx>

#include <Standard_Handle.hxx>
#include <Standard_Transient.hxx>

namespace mirol {
namespace internal {

class Base_GeneratorV2;

//! A driver of the export side: converts one kind of source (an Open CASCADE transient
//! or shape) into a result. Drivers are stateless; one instance serves every generator
//! and thread.
template <class S, class K>
class Base_GDriverV3
{
public:
  using SourceType = S;
  using KeyType = K;

  virtual ~Base_GDriverV3() {}

  //! The key under which the driver is registered.
  virtual K HandledType() const = 0;

  //! Converts theSource; the base forwards to the generator form.
  virtual void Convert (const S& theSource, Handle (Standard_Transient)& theResult, Base_GDriverContext& theContext)
  {
    if (theContext.Generator() != nullptr) {
      Convert (theSource, theResult, *theContext.Generator());
    }
  }

  virtual void Convert (const S& theSource, Handle (Standard_Transient)& theResult, Base_GeneratorV2& theGenerator) = 0;
};

//! The driver base that concrete drivers derive from.
template <class S, class K>
class Base_GDriverV3C : public Base_GDriverV3<S, K>
{
public:
  ~Base_GDriverV3C() override {}
};

}
}

#endif
