#ifndef IFCSchema_AcceptAttribute_HeaderFile
#define IFCSchema_AcceptAttribute_HeaderFile

#include <Base_String.hxx>
#include <IFCSchema_EntityVisitor.hxx>
#include <P21Base_VisitorHelper.hxx>

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>

namespace mirol {
namespace internal {

//! Visits what an entity-valued attribute holds, as the Accept of the schema classes
//! does for each attribute it follows: a non-null reference through its own Accept with
//! supertypes; a select through P21Base_VisitorHelper::Apply, also when it is empty; a
//! present optional as its value; a list element by element, in order.
template <typename T>
void IFCSchema_AcceptAttribute (IFCBase_EntityVisitor& theVisitor, const boost::intrusive_ptr<T>& theReference);
inline void IFCSchema_AcceptAttribute (IFCBase_EntityVisitor& theVisitor, const P21Schema_BaseSelect& theSelect);
template <typename T>
void IFCSchema_AcceptAttribute (IFCBase_EntityVisitor& theVisitor, const boost::optional<T>& theOptional);
template <typename T>
void IFCSchema_AcceptAttribute (IFCBase_EntityVisitor& theVisitor, const Base_Vector<T>& theList);

template <typename T>
void IFCSchema_AcceptAttribute (IFCBase_EntityVisitor& theVisitor, const boost::intrusive_ptr<T>& theReference)
{
  if (theReference) {
    theReference->Accept (theVisitor, true);
  }
}

inline void IFCSchema_AcceptAttribute (IFCBase_EntityVisitor& theVisitor, const P21Schema_BaseSelect& theSelect)
{
  P21Base_VisitorHelper::Apply (theVisitor, theSelect);
}

template <typename T>
void IFCSchema_AcceptAttribute (IFCBase_EntityVisitor& theVisitor, const boost::optional<T>& theOptional)
{
  if (theOptional) {
    IFCSchema_AcceptAttribute (theVisitor, *theOptional);
  }
}

template <typename T>
void IFCSchema_AcceptAttribute (IFCBase_EntityVisitor& theVisitor, const Base_Vector<T>& theList)
{
  for (const T& anElement : theList) {
    IFCSchema_AcceptAttribute (theVisitor, anElement);
  }
}

}
}

#endif
