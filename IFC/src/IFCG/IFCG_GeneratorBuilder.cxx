/*
 * Makes generators that convert IFC entities. Both the builder and the static helper go through
 * MakeGenerator, which creates a context, creates the generator around it and registers an
 * IFCG_DriverApplier together with a provider of the message context. The two roads differ in one
 * point: generators from Build also get an error saver tied to the read information, those from
 * Create do not.
 */
#include <IFCG_GeneratorBuilder.hxx>

#include <Base_Allocator.hxx>
#include <Base_ConstantMessageContextProviderV2.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCBase_ImportErrorSaver.hxx>
#include <IFCG_DriverApplier.hxx>
#include <IFCG_GeneratorContext.hxx>
#include <IFCG_GeneratorHelper.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include <boost/make_shared.hpp>

namespace mirol {
namespace internal {

namespace {

using EntityProvider = Base_ConstantMessageContextProviderV2<boost::intrusive_ptr<Base_HandledObject>>;

//! Steps shared by Build and Create: the context, the generator, the applier and the
//! provider, registered with or without an error saver.
boost::shared_ptr<Base_GeneratorV2> MakeGenerator (const mirol::Base_UTF16String& theName,
                                                   const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters,
                                                   const std::shared_ptr<Base_RWInfo>& theInfo, double theFuzzy,
                                                   double theUnitCoef, double theAngleCoef, bool theWithSaver)
{
  // New for each generator, so pooled vertices and mapped edges are not shared between generators.
  // The object and its reference count come from one block of Base_Allocator.
  const std::shared_ptr<IFCG_GeneratorContext> aContext =
    std::allocate_shared<IFCG_GeneratorContext> (Base_Allocator<IFCG_GeneratorContext>(), theParameters, theFuzzy);
  // Null parameters are allowed here and mean no parallel processing.
  const bool isParallel = theParameters ? theParameters->ParallelProcessing() : false;
  boost::shared_ptr<Base_GeneratorV2> aGenerator =
    Base_GeneratorV2::Create (isParallel, theUnitCoef, theAngleCoef, theInfo, aContext);
  const boost::shared_ptr<IFCG_DriverApplier> anApplier = boost::make_shared<IFCG_DriverApplier>();
  // Holds one fixed text, so the messages of this generator carry the same context name whatever
  // entity they concern.
  const boost::shared_ptr<EntityProvider> aProvider = boost::make_shared<EntityProvider> (theName.ToExtendedString());
  // The flag alone decides: theInfo may be null and is handed to the saver as it is.
  if (theWithSaver) {
    aGenerator->Impl().AddHandledObjectMapper (anApplier, aProvider,
                                               boost::make_shared<IFCBase_ImportErrorSaver> (theInfo));
  } else {
    aGenerator->Impl().AddHandledObjectMapper (anApplier, aProvider);
  }
  return aGenerator;
}

}

// Only stores its arguments; no generator exists before Build. The parameters are shared, not
// copied, so a later change to them is seen by generators built afterwards.
IFCG_GeneratorBuilder::IFCG_GeneratorBuilder (const mirol::Base_UTF16String& theName,
                                              const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters,
                                              std::shared_ptr<Base_RWInfo> theInfo, double theUnitCoef,
                                              double theAngleCoef)
: myParameters (theParameters),
  myInfo (std::move (theInfo)),
  myName (theName),
  myUnitCoef (theUnitCoef),
  myAngleCoef (theAngleCoef)
{
}

// Leaves the builder unchanged, so it can be called again, for example with a larger fuzzy value,
// to start from an empty context.
boost::shared_ptr<Base_GeneratorV2> IFCG_GeneratorBuilder::Build (double theFuzzy) const
{
  return MakeGenerator (myName, myParameters, myInfo, theFuzzy, myUnitCoef, myAngleCoef, true);
}

boost::shared_ptr<Base_GeneratorV2> IFCG_GeneratorHelper::Create (
  const mirol::Base_UTF16String& theName, const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters,
  const std::shared_ptr<Base_RWInfo>& theInfo, double theFuzzy, double theUnitCoef, double theAngleCoef)
{
  return MakeGenerator (theName, theParameters, theInfo, theFuzzy, theUnitCoef, theAngleCoef, false);
}

// For use without a reader: default parameters, no read information, the fuzzy value of
// IFCG_MIN_PRECISION and neutral coefficients.
boost::shared_ptr<Base_GeneratorV2> IFCG_GeneratorHelper::Create()
{
  return Create (mirol::Base_UTF16String(), std::make_shared<IFC_ReaderParametersImpl>(),
                 std::shared_ptr<Base_RWInfo>(), 1e-7, 1.0, 1.0);
}

}
}
