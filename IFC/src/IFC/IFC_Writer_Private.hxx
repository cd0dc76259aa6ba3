#ifndef IFC_Writer_Private_HeaderFile
#define IFC_Writer_Private_HeaderFile

#include <Base_Writer_Private.hxx>
#include <IFCBase_Export.hxx>
#include <IFC_WriterParameters.hxx>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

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

  //! What the part conversion of the last BIM transfer did (for benchmarks).
  struct PartStatistics
  {
    std::size_t Parts = 0;                                    //!< distinct parts collected
    std::size_t PartsConverted = 0;                           //!< entries of the representations by part
    std::size_t PartRepresentations = 0;                      //!< shape representations made for them
    std::map<std::string, std::size_t> RepresentationsByType; //!< the same by RepresentationType
    std::size_t StyledItems = 0;                              //!< styled items of their items
    double Seconds = 0.;                                      //!< the time of the part loop
  };
  const PartStatistics& LastPartStatistics() const noexcept { return myPartStatistics; }

  IFC_WriterParameters& Parameters() noexcept { return myParameters; }
  const IFC_WriterParameters& Parameters() const noexcept { return myParameters; }

private:
  friend class IFC_WriterTestAccess;

  std::shared_ptr<IFCWG_ModelBuilder> myModelBuilder;
  IFC_WriterParameters myParameters;
  PartStatistics myPartStatistics;
};

}
}

#endif
