#ifndef IFCG_Helper_HeaderFile
#define IFCG_Helper_HeaderFile

#include <IFCBase_Export.hxx>

#include <cstdint>
#include <string>
#include <utility>

namespace mirol {

class ModelData_Color;

namespace internal {

class IFCBase_Model;
class IFCSchema_IfcIndexedColourMap;
class IFCSchema_IfcProduct;
class IFCSchema_IfcProductRepresentation;
class IFCSchema_IfcRepresentation;
class IFCSchema_IfcStyledItem;
class IFCSchema_IfcUnit;

//! Unit factors, colours and representation tests used around geometry generation.
class MIROLIFC_EXPORT IFCG_Helper
{
public:
  //! A unit code: 256 + the ordinal of an IfcUnitEnum literal (length 271, plane angle
  //! 277, user-defined 285), or 512 + the ordinal of an IfcDerivedUnitEnum literal.
  struct UnitMarker
  {
    std::uint64_t Value;
  };

  //! The code and factor of theUnit (see UnitConverter); (285, 1.0) for an empty select.
  static std::pair<UnitMarker, double> ExtractUnitAndUnitCoef (const IFCSchema_IfcUnit& theUnit);

  //! The colour of the first surface shading or rendering among the styles of theItem.
  //! False, and theColor unchanged, when there is none.
  static bool FindAndConvertColor (const IFCSchema_IfcStyledItem& theItem, ModelData_Color& theColor);

  //! The one colour of a colour map whose faces all use one colour entry. False, and
  //! theColor unchanged, when the indices differ or are empty, or when the common index
  //! names no entry of three values in the colour list.
  static bool FindAndConvertColor (const IFCSchema_IfcIndexedColourMap& theMap, ModelData_Color& theColor);

  //! True when the RepresentationType of theRepresentation is "MappedRepresentation".
  static bool IsMappedRepresentation (const IFCSchema_IfcRepresentation& theRepresentation);

  //! True when a representation of theRepresentation is a mapped representation.
  static bool HasMappedRepresentation (const IFCSchema_IfcProductRepresentation& theRepresentation);

  //! The keyword of an object placement of theProduct that was not read: its
  //! ObjectPlacement, or a PlacementRelTo up its chain of local placements, that named a
  //! record the reader skipped (an IFCGRIDPLACEMENT, say: no driver reads it), as
  //! theModel's skipped references tell. Empty when every placement of the chain was read.
  static std::string UnreadPlacementKeyword (const IFCBase_Model& theModel, const IFCSchema_IfcProduct& theProduct);

  //! The import error of an element placed by theKeyword's placement.
  static std::string UnreadPlacementText (const std::string& theKeyword);
};

}
}

#endif
