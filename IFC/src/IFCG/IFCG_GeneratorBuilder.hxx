#ifndef IFCG_GeneratorBuilder_HeaderFile
#define IFCG_GeneratorBuilder_HeaderFile

#include <Base_UTF16String.hxx>
#include <IFCBase_Export.hxx>

#include <boost/shared_ptr.hpp>

#include <memory>

namespace mirol {
namespace internal {

class Base_GeneratorV2;
class Base_RWInfo;
class IFC_ReaderParametersImpl;

//! Keeps what the generators of one element need and makes a fresh generator on request.
class MIROLIFC_EXPORT IFCG_GeneratorBuilder
{
public:
  //! theName: the context text of every message of its generators; theInfo may be empty.
  IFCG_GeneratorBuilder (const mirol::Base_UTF16String& theName,
                         const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters,
                         std::shared_ptr<Base_RWInfo> theInfo, double theUnitCoef, double theAngleCoef);

  //! A new generator with a new, empty IFCG_GeneratorContext of fuzzy value theFuzzy,
  //! whose messages become import errors of the read information (when there is one).
  boost::shared_ptr<Base_GeneratorV2> Build (double theFuzzy) const;

  const mirol::Base_UTF16String& Name() const noexcept { return myName; }
  const std::shared_ptr<IFC_ReaderParametersImpl>& Parameters() const noexcept { return myParameters; }
  const std::shared_ptr<Base_RWInfo>& Info() const noexcept { return myInfo; }
  double UnitCoef() const noexcept { return myUnitCoef; }
  double AngleCoef() const noexcept { return myAngleCoef; }

private:
  std::shared_ptr<IFC_ReaderParametersImpl> myParameters;
  std::shared_ptr<Base_RWInfo> myInfo;
  mirol::Base_UTF16String myName;
  double myUnitCoef;
  double myAngleCoef;
};

}
}

#endif
