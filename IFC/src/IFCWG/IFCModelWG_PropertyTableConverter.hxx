#ifndef IFCModelWG_PropertyTableConverter_HeaderFile
#define IFCModelWG_PropertyTableConverter_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCWG_Helper.hxx>

#include <Base_UTF16String.hxx>
#include <ModelData_Appearance.hxx>
#include <ModelData_BIMMaterial.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_Box.hxx>
#include <ModelData_Point.hxx>
#include <ModelData_PropertyTable.hxx>

#include <boost/optional.hpp>

#include <memory>
#include <vector>

namespace mirol {
namespace internal {

class IFCBIMW_ConverterContext;
class IFC_WriterParametersImpl;

//! Turns the values of one property table into IFC properties, in the table's order.
//! Volume, surface area, centroid and bounding box are written under fixed names, scaled
//! to the file's length unit and marked as geometric validation properties.
class MIROLIFC_EXPORT IFCModelWG_PropertyTableConverter : public ModelData_PropertyTable::Visitor
{
public:
  IFCModelWG_PropertyTableConverter (const std::shared_ptr<IFCWG_Helper::UnitsPack>& theUnits,
                                     const std::shared_ptr<IFC_WriterParametersImpl>& theParameters);
  ~IFCModelWG_PropertyTableConverter() override;

  void operator() (const Base_UTF16String& theName, const ModelData_Box& theValue) override;
  void operator() (const Base_UTF16String& theName, const ModelData_Point& theValue) override;
  void operator() (const Base_UTF16String& theName, const Base_UTF16String& theValue) override;
  void operator() (const Base_UTF16String& theName, ModelData_PropertyTable::TimeType theValue) override;
  void operator() (const Base_UTF16String& theName, double theValue) override;
  void operator() (const Base_UTF16String& theName, float theValue) override;
  void operator() (const Base_UTF16String& theName, long long theValue) override;
  void operator() (const Base_UTF16String& theName, int theValue) override;

  const std::vector<IFCSchema_IfcPropertyHandle>& Properties() const noexcept { return myProperties; }

  //! Appends a single value without unit and description.
  void AddSingleValueProperty (const Base_UTF16String& theName, const IFCSchema_IfcValue& theValue);
  //! Appends a single value with theUnit, described "geometric validation property".
  void AddGeometricValidationProperty (const Base_String& theName, const IFCSchema_IfcValue& theValue,
                                       const IFCSchema_IfcUnit& theUnit);
  //! A complex property of X, Y and Z, each a real in the base length unit described by
  //! theCoordinateDescription.
  IFCSchema_IfcComplexPropertyHandle CreateCoordinateProperty (const Base_String& theCoordinateDescription,
                                                               const Base_String& theName, double theX, double theY,
                                                               double theZ,
                                                               const boost::optional<Base_String>& theDescription);
  //! An IfcText of theText's UTF-8 text.
  static IFCSchema_IfcValue CreateTextValue (const Base_UTF16String& theText);

private:
  std::vector<IFCSchema_IfcPropertyHandle> myProperties;
  std::shared_ptr<IFCWG_Helper::UnitsPack> myUnits;
  std::shared_ptr<IFC_WriterParametersImpl> myParameters;
};

//! The property set of theTable, made once per table and then shared; null for a null table.
MIROLIFC_EXPORT IFCSchema_IfcPropertySetHandle ConvertPropertyTable (IFCBIMW_ConverterContext& theContext,
                                                                     const ModelData_PropertyTable& theTable);
//! Makes the property sets of theTables that have none yet (on all cores when the writer
//! parameters allow), so that ConvertPropertyTable finds them made: the same sets as
//! converting the tables one by one.
MIROLIFC_EXPORT void ConvertPropertyTables (IFCBIMW_ConverterContext& theContext,
                                            const std::vector<ModelData_PropertyTable>& theTables);
//! The sets of theLibrary's tables that hold properties, in the library's order.
MIROLIFC_EXPORT std::vector<IFCSchema_IfcPropertySetHandle>
ConvertPropertyLibrary (IFCBIMW_ConverterContext& theContext, const ModelData_BIMPropertyLibrary& theLibrary);
//! Records theObject as a user of theMaterial; the first use makes the IfcMaterial, its
//! IFC4 material properties and its colour representation.
MIROLIFC_EXPORT void ConvertMaterial (IFCBIMW_ConverterContext& theContext, const IFCSchema_IfcRootHandle& theObject,
                                      const ModelData_BIMMaterial& theMaterial);
//! The colour of theAppearance as a material representation of theMaterial; null when it
//! gives no colour.
MIROLIFC_EXPORT IFCSchema_IfcMaterialDefinitionRepresentationHandle
CreateMaterialAppearance (IFCBIMW_ConverterContext& theContext, const IFCSchema_IfcMaterialHandle& theMaterial,
                          const ModelData_Appearance& theAppearance);

}
}

#endif
