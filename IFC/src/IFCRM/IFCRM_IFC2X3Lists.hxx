#ifndef IFCRM_IFC2X3Lists_HeaderFile
#define IFCRM_IFC2X3Lists_HeaderFile

#include <IFCRM_EnumReaders.hxx>
#include <IFCRM_GeneratedReader.hxx>
#include <IFCRM_ParserContext.hxx>
#include <IFCRM_Readers.hxx>
#include <IFCSchema_Classes.hxx>

// The attribute lists with which most IFC2X3 records of the hand-written drivers
// begin: IFC2X3 writes them flat (its class tree differs from the newest one), and
// the driver reads them itself before the class's own IFC2X3 attributes.

namespace mirol {
namespace internal {

//! GlobalId, OwnerHistory, Name, Description.
inline void ReadIfc2x3RootList (boost::string_view& theSource, IFCSchema_IfcRoot& theEntity,
                                const P21RM_ParserContext& theContext)
{
  ReadString (theSource, theEntity.GlobalId, theContext);
  ReadOptionalEntityRef<IFCSchema_IfcOwnerHistory> (theSource, theEntity.OwnerHistory, theContext);
  ReadOptionalString (theSource, theEntity.Name, theContext);
  ReadOptionalString (theSource, theEntity.Description, theContext);
}

//! The root list, then ObjectType, ObjectPlacement, Representation: the first seven
//! values of every IFC2X3 product.
inline void ReadIfc2x3ProductList (boost::string_view& theSource, IFCSchema_IfcProduct& theEntity,
                                   const P21RM_ParserContext& theContext)
{
  ReadIfc2x3RootList (theSource, theEntity, theContext);
  ReadOptionalString (theSource, theEntity.ObjectType, theContext);
  ReadOptionalEntityRef<IFCSchema_IfcObjectPlacement> (theSource, theEntity.ObjectPlacement, theContext);
  ReadOptionalEntityRef<IFCSchema_IfcProductRepresentation> (theSource, theEntity.Representation, theContext);
}

//! The product list, then Tag: the eight values of an IFC2X3 element.
inline void ReadIfc2x3ElementList (boost::string_view& theSource, IFCSchema_IfcElement& theEntity,
                                   const P21RM_ParserContext& theContext)
{
  ReadIfc2x3ProductList (theSource, theEntity, theContext);
  ReadOptionalString (theSource, theEntity.Tag, theContext);
}

//! The root list, then ApplicableOccurrence, HasPropertySets, RepresentationMaps,
//! Tag, ElementType: the nine values of an IFC2X3 element type.
inline void ReadIfc2x3ElementTypeList (boost::string_view& theSource, IFCSchema_IfcElementType& theEntity,
                                       const P21RM_ParserContext& theContext)
{
  ReadIfc2x3RootList (theSource, theEntity, theContext);
  ReadOptionalString (theSource, theEntity.ApplicableOccurrence, theContext);
  ReadOptionalEntityRefList<IFCSchema_IfcPropertySetDefinition> (theSource, theEntity.HasPropertySets, theContext);
  ReadOptionalEntityRefList<IFCSchema_IfcRepresentationMap> (theSource, theEntity.RepresentationMaps, theContext);
  ReadOptionalString (theSource, theEntity.Tag, theContext);
  ReadOptionalString (theSource, theEntity.ElementType, theContext);
}

//! ProfileType, ProfileName, Position.
inline void ReadIfc2x3ProfileList (boost::string_view& theSource, IFCSchema_IfcParameterizedProfileDef& theEntity,
                                   const P21RM_ParserContext& theContext)
{
  ParseEnumValue (theSource, theEntity.ProfileType, theContext);
  ReadOptionalString (theSource, theEntity.ProfileName, theContext);
  ReadOptionalEntityRef<IFCSchema_IfcAxis2Placement2D> (theSource, theEntity.Position, theContext);
}

//! Name, Description (stored as Specification).
inline void ReadIfc2x3PropertyList (boost::string_view& theSource, IFCSchema_IfcProperty& theEntity,
                                    const P21RM_ParserContext& theContext)
{
  ReadString (theSource, theEntity.Name, theContext);
  ReadOptionalString (theSource, theEntity.Specification, theContext);
}

//! Name, Description, Unit.
inline void ReadIfc2x3QuantityList (boost::string_view& theSource, IFCSchema_IfcPhysicalSimpleQuantity& theEntity,
                                    const P21RM_ParserContext& theContext)
{
  ReadString (theSource, theEntity.Name, theContext);
  ReadOptionalString (theSource, theEntity.Description, theContext);
  ReadOptionalEntityRef<IFCSchema_IfcNamedUnit> (theSource, theEntity.Unit, theContext);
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
