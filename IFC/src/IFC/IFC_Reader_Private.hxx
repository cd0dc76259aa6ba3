#ifndef IFC_Reader_Private_HeaderFile
#define IFC_Reader_Private_HeaderFile

#include <Base_Reader_Private.hxx>
#include <IFCBase_Export.hxx>
#include <IFC_ReaderParameters.hxx>

#include <memory>

namespace mirol {
namespace internal {

class IFCBase_Model;

//! The IFC work behind an IFC_Reader: reads a file into an entity model, keeps the
//! model of the last successful read and converts it on each transfer.
class MIROLIFC_EXPORT IFC_Reader_Private : public Base_Reader_Private
{
public:
  //! Default parameters and no model. Runs the module's one-time start-up.
  IFC_Reader_Private();
  ~IFC_Reader_Private() override;

  using Base_Reader_Private::ReadFile;

  //! Parses thePath into a new entity model, which replaces the kept one when the parse
  //! succeeds. A failed parse, or an exception (an unsupported schema among them), keeps
  //! the earlier model.
  bool ReadFile (const Base_UTF16String& thePath) override;
  //! Converts the kept model into theModel; false without a kept model.
  bool Transfer (ModelData_BIMModel& theModel) override;
  bool Transfer (ModelData_Model& theModel) override;
  //! 90 when the conversion is delayed (part geometry made on first use), 20 otherwise.
  float ProgressWeight() const override;
  std::vector<std::int32_t> FixedIdList() const override;

  //! Converts theModel into theBIMModel; false for a null model or a failed conversion.
  bool Transfer (const std::shared_ptr<IFCBase_Model>& theModel, ModelData_BIMModel& theBIMModel);
  //! Converts theModel into a BIM model and that into theProductModel, which is left
  //! untouched when the first conversion fails.
  bool Transfer (const std::shared_ptr<IFCBase_Model>& theModel, ModelData_Model& theProductModel);

  IFC_ReaderParameters& Parameters() noexcept { return myParameters; }
  const IFC_ReaderParameters& Parameters() const noexcept { return myParameters; }

  //! The entity model of the last successful read, or null.
  const std::shared_ptr<IFCBase_Model>& Model() const noexcept { return myModel; }

  //! The fixed identifier list of IFC readers and writers: the single value 1.
  static std::vector<std::int32_t> MakeFixedIdList();

private:
  IFC_ReaderParameters myParameters;
  std::shared_ptr<IFCBase_Model> myModel;
};

}
}

#endif
