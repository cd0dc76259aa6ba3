/*
 * Gives both hash tables eight initial buckets, with up to four entries per bucket for
 * representations but one for property sets.
 */
#include <IFCBIMW_ConverterContext.hxx>

#include <IFC_WriterParametersImpl.hxx>

namespace mirol {
namespace internal {

IFCBIMW_ConverterContext::IFCBIMW_ConverterContext() : myRepresentationsByPart (8), myPropertySets (8)
{
  myRepresentationsByPart.max_load_factor (4.0f);
  myPropertySets.max_load_factor (1.0f);
}

}
}
