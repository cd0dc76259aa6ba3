/*
 * Stores what the conversion of one part starts from. The two shared pointers are copied, so this
 * object keeps the parameters and the information alive; appearance, style and item styles start
 * default-constructed.
 */
#include <IFCModelWG_PartConverterContext.hxx>

#include <utility>

namespace mirol {
namespace internal {

IFCModelWG_PartConverterContext::IFCModelWG_PartConverterContext (IFCSchema_IfcRepresentationContextHandle theContext,
                                                                  const Base_UTF16String& theName,
                                                                  const std::shared_ptr<IFC_WriterParametersImpl>& theParameters,
                                                                  const std::shared_ptr<Base_RWInfo>& theInfo)
: myContext (std::move (theContext)), myName (theName), myParameters (theParameters), myInfo (theInfo)
{
}

}
}
