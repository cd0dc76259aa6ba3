#ifndef P21RM_ValueEntityDriver_HeaderFile
#define P21RM_ValueEntityDriver_HeaderFile

#include <P21RM_Driver.hxx>

namespace mirol {
namespace internal {

//! The driver of typed-value class T (a keyword followed by one value in
//! parentheses). The schema module defines both operations for each T.
template <typename T>
class P21RM_ValueEntityDriver : public P21RM_Driver<T>
{
public:
  boost::intrusive_ptr<P21Schema_BaseEntity> CreateEntity() const override;
  void ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                       const P21RM_ParserContext& theContext, bool theWithSupertypes) const override;
};

}
}

#endif
