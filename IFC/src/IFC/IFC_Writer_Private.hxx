#ifndef IFC_Writer_Private_HeaderFile
#define IFC_Writer_Private_HeaderFile

#include <Base_Writer_Private.hxx>
#include <IFCBase_Export.hxx>
#include <IFC_WriterParameters.hxx>

#include <memory>

namespace mirol {
namespace internal {

class IFCWG_ModelBuilder;

//! The IFC work behind an IFC_Writer: converts a model into IFC entities, keeps the
//! entities of the last successful transfer and writes them as an IFC file.
class MIROLIFC_EXPORT IFC_Writer_Private : public Base_Writer_Private
{
public:
  //! Default parameters and nothing transferred. Runs the module's one-time start-up.
  IFC_Writer_Private();
  ~IFC_Writer_Private() override;

  //! Converts theModel into IFC entities; on success they replace the kept ones.
  bool Transfer (const ModelData_BIMModel& theModel) override;
  //! Converts theModel into a BIM model and transfers that; the filter is not consulted.
  bool Transfer (const ModelData_Model& theModel, const ModelData_SceneGraphElementFilter& theFilter) override;
  //! Writes the kept entities; false when nothing was transferred.
  bool WriteFile (std::ostream& theStream) override;
  bool WriteFile (const Base_UTF16String& thePath) override;
  float ProgressWeight() const override;
  std::vector<std::int32_t> FixedIdList() const override;

  IFC_WriterParameters& Parameters() noexcept { return myParameters; }
  const IFC_WriterParameters& Parameters() const noexcept { return myParameters; }

private:
  friend class IFC_WriterTestAccess;

  std::shared_ptr<IFCWG_ModelBuilder> myModelBuilder;
  IFC_WriterParameters myParameters;
};

}
}

#endif
