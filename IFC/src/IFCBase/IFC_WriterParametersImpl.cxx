/*
 * Sets the defaults of the IFC write settings, the two B-rep flags through the setters.
 */
#include <IFC_WriterParametersImpl.hxx>

namespace mirol {
namespace internal {

IFC_WriterParametersImpl::IFC_WriterParametersImpl() : myVersion (IFC_WriterVersion::IFC2X3)
{
  SetWriteBRep (true);
  SetBRepSecondaryFlag (false);
}

IFC_WriterParametersImpl::~IFC_WriterParametersImpl() = default;

}
}
