#ifndef IFCWG_EntityAppender_HeaderFile
#define IFCWG_EntityAppender_HeaderFile

#include <IFCBase_EntityVisitor.hxx>
#include <IFCBase_Export.hxx>
#include <IFCBase_ExportModel.hxx>
#include <IFCSchema_Forward.hxx>
#include <IFCWM_EntityClasses.hxx>

#include <memory>

namespace mirol {
namespace internal {

//! Numbers the entities it reaches: an unnumbered entity is entered, and at the leave
//! of its topmost class level it is appended to the export model and given its position
//! there as rank. Numbered entities are not entered again.
class MIROLIFC_EXPORT IFCWG_EntityAppender : public IFCBase_EntityVisitor
{
public:
  explicit IFCWG_EntityAppender (std::shared_ptr<IFCBase_ExportModel> theModel) : myModel (std::move (theModel)) {}

  MIROL_IFC_ENTITY_CLASSES (MIROL_IFC_DECLARE_ENTER_LEAVE)

protected:
  void Append (const P21Schema_BaseEntity& theEntity);

  std::shared_ptr<IFCBase_ExportModel> myModel;
};

}
}

#endif
