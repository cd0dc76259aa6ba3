#ifndef P21RM_BaseDriver_HeaderFile
#define P21RM_BaseDriver_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_Export.hxx>
#include <P21Schema_BaseEntity.hxx>

#include <boost/intrusive_ptr.hpp>
#include <boost/utility/string_view.hpp>

namespace mirol {
namespace internal {

class P21RM_ParserContext;

//! The read driver of one keyword: makes an empty instance and reads the
//! attribute list of a record into it. Drivers hold no state.
class MIROLCORE_EXPORT P21RM_BaseDriver : public Base_AllocatedObject
{
public:
  virtual ~P21RM_BaseDriver();

  //! A new instance of the driver's class with every attribute at its default.
  virtual boost::intrusive_ptr<P21Schema_BaseEntity> CreateEntity() const = 0;

  //! Reads the attribute values from theSource, which starts just behind the
  //! opening parenthesis of the attribute list, into theEntity. Every value is
  //! consumed with the one delimiter (',' or ')') behind it.
  virtual void ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                               const P21RM_ParserContext& theContext, bool theWithSupertypes) const = 0;
};

}
}

#endif
