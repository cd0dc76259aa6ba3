#ifndef IFCRM_DriverSupport_HeaderFile
#define IFCRM_DriverSupport_HeaderFile

#include <IFCRM_GeneratedReader.hxx>
#include <IFCRM_ParserContext.hxx>
#include <IFCRM_Readers.hxx>
#include <IFCSchema_Classes.hxx>

#include <typeinfo>

// Building blocks of the hand-written read drivers.

namespace mirol {
namespace internal {

//! The class check of a driver: theEntity as a T, std::bad_cast when it is none.
template <typename T>
inline T& IFCRM_CheckedCast (P21Schema_BaseEntity& theEntity)
{
  T* const anEntity = IFCRM_CastTo<T> (theEntity);
  if (anEntity == nullptr) {
    throw std::bad_cast();
  }
  return *anEntity;
}

//! GlobalId, OwnerHistory, Name, Description.
inline void ReadIfc2x3RootList (boost::string_view& theSource, IFCSchema_IfcRoot& theEntity,
                                const P21RM_ParserContext& theContext)
{
  ReadString (theSource, theEntity.GlobalId, theContext);
  ReadOptionalEntityRef<IFCSchema_IfcOwnerHistory> (theSource, theEntity.OwnerHistory, theContext);
  ReadOptionalString (theSource, theEntity.Name, theContext);
  ReadOptionalString (theSource, theEntity.Description, theContext);
}

//! The driver body of a class whose IFC2X3 record is read by theReadIfc2x3 (the whole
//! flat list, whatever theWithSupertypes says, after the class check); every other
//! version reads the newest list through the reading protocol.
template <typename T, typename Reader>
inline void IFCRM_ReadIfc2x3OrNewest (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                      const P21RM_ParserContext& theContext, bool theWithSupertypes,
                                      Reader theReadIfc2x3)
{
  if (IFCRM_SchemaVersion (theContext) == 0) {
    T& anEntity = dynamic_cast<T&> (theEntity);
    theReadIfc2x3 (theSource, anEntity, theContext);
    return;
  }
  IFCRM_GeneratedReader<T>::ReadAttributes (theSource, theEntity, theContext, theWithSupertypes);
}

}
}

#endif
