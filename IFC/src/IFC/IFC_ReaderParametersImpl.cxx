/*
 * Sets the defaults: virtual objects are ignored and global ids not read.
 */
#include <IFC_ReaderParametersImpl.hxx>

namespace mirol {
namespace internal {

IFC_ReaderParametersImpl::IFC_ReaderParametersImpl() : myIgnoreVirtualObjects (true), myReadGlobalIds (false) {}

IFC_ReaderParametersImpl::~IFC_ReaderParametersImpl() = default;

}
}
