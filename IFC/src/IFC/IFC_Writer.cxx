/*
 * Constructing a writer allocates the IFC_Writer_Private that its IFC_ParametersOwner base works
 * through.
 */
#include <IFC_Writer.hxx>
#include <IFC_Writer_Private.hxx>

namespace mirol {

IFC_Writer::IFC_Writer() : IFC_ParametersOwner (new internal::IFC_Writer_Private()) {}

}
