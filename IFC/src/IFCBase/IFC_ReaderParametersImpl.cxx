/*
 * Sets the defaults of the IFC read settings and keeps one GlobalId property name, built on first
 * use, for every caller.
 */
#include <IFC_ReaderParametersImpl.hxx>

namespace mirol {
namespace internal {

IFC_ReaderParametersImpl::IFC_ReaderParametersImpl() : myIgnoreVirtualObjects (true), myReadGlobalIds (false) {}

IFC_ReaderParametersImpl::~IFC_ReaderParametersImpl() = default;

const Base_UTF16String& IFC_ReaderParametersImpl::GlobalIdPropertyName()
{
  static const Base_UTF16String aName ("MIROL_IFC_GLOBAL_ID");
  return aName;
}

}
}
