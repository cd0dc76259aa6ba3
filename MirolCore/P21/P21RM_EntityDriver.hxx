#ifndef P21RM_EntityDriver_HeaderFile
#define P21RM_EntityDriver_HeaderFile

#include <P21RM_Driver.hxx>

namespace mirol {
namespace internal {

//! The driver of entity class T. The schema module defines both operations for
//! each T (explicit specialisations), so the class is usable on the stack too.
template <typename T>
class P21RM_EntityDriver : public P21RM_Driver<T>
{
public:
  boost::intrusive_ptr<P21Schema_BaseEntity> CreateEntity() const override;
  void ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                       const P21RM_ParserContext& theContext, bool theWithSupertypes) const override;
};

}
}

#endif
