#ifndef P21RM_SchemaDriver_HeaderFile
#define P21RM_SchemaDriver_HeaderFile

#include <P21RM_Driver.hxx>

namespace mirol {
namespace internal {

//! What a schema driver reads: an entity record, or a typed value (a keyword followed
//! by one value in parentheses).
enum class P21RM_DriverKind
{
  Entity,
  Value
};

//! The driver of class T read as theKind. The schema module defines both operations
//! for each T (explicit specialisations), so the class is usable on the stack too.
//! Use it through P21RM_EntityDriver<T> and P21RM_ValueEntityDriver<T>.
template <typename T, P21RM_DriverKind theKind>
class P21RM_SchemaDriver : public P21RM_Driver<T>
{
public:
  boost::intrusive_ptr<P21Schema_BaseEntity> CreateEntity() const override;
  void ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                       const P21RM_ParserContext& theContext, bool theWithSupertypes) const override;
};

}
}

#endif
