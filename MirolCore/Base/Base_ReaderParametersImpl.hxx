#ifndef Base_ReaderParametersImpl_HeaderFile
#define Base_ReaderParametersImpl_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_Export.hxx>

#include <boost/serialization/access.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

namespace mirol {
namespace internal {

//! The settings common to all readers. Format modules derive their own record from it.
class MIROLCORE_EXPORT Base_ReaderParametersImpl : public Base_AllocatedObject
{
public:
  Base_ReaderParametersImpl();
  Base_ReaderParametersImpl (const Base_ReaderParametersImpl&) = default;
  Base_ReaderParametersImpl& operator= (const Base_ReaderParametersImpl&) = default;
  virtual ~Base_ReaderParametersImpl();

  //! Allows parallel loops while converting (default on).
  bool ParallelProcessing() const noexcept { return myParallelProcessing; }
  bool& ParallelProcessing() noexcept { return myParallelProcessing; }

  //! Heals every converted body (default off).
  bool ShapeHealing() const noexcept { return myShapeHealing; }
  bool& ShapeHealing() noexcept { return myShapeHealing; }

  //! Generates part geometry on first use instead of during the transfer (default off).
  bool DelayedConversion() const noexcept { return myDelayedConversion; }
  bool& DelayedConversion() noexcept { return myDelayedConversion; }

  //! Writes or reads the three flags, one byte each, in field order.
  template <class Archive>
  void serialize (Archive& theArchive, const unsigned int /*theVersion*/)
  {
    theArchive & boost::serialization::make_nvp ("myParallelProcessing", myParallelProcessing);
    theArchive & boost::serialization::make_nvp ("myShapeHealing", myShapeHealing);
    theArchive & boost::serialization::make_nvp ("myDelayedConversion", myDelayedConversion);
  }

private:
  friend class boost::serialization::access;

  bool myParallelProcessing;
  bool myShapeHealing;
  bool myDelayedConversion;
};

}
}

BOOST_CLASS_VERSION (mirol::internal::Base_ReaderParametersImpl, 0)

#endif
