/*
 * Gathers parts and property tables from a whole BIM model with two separate visitors. For parts,
 * each element's geometry model is walked by one shared inner collector, so its result builds up
 * over all elements. For property tables, containers are read as they are entered and elements as
 * they are visited, and the tables are appended in that order.
 */
#include <IFCBIMW_PartCollector.hxx>

#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMGeometryElementImpl.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>

namespace mirol {
namespace internal {

BimPartCollector::BimPartCollector() = default;
BimPartCollector::~BimPartCollector() = default;

void BimPartCollector::VisitElement (const ModelData_BIMGeometryElement& theElement, const char*)
{
  const ModelData_Model aModel = theElement.Geometry();
  // An element may have no geometry; its empty model is not walked.
  if (!aModel.IsEmpty()) {
    aModel.Accept (myCollector);
  }
}

std::vector<ModelData_Part> CollectParts (const ModelData_BIMModel& theModel)
{
  BimPartCollector aCollector;
  theModel.Accept (aCollector);
  // Taken only after the walk has ended, since the collector is local and its parts are handed
  // over here.
  return aCollector.Collector().TakeParts();
}

namespace {

//! The property tables of the containers, the elements and the elements' prototypes, in
//! the order of the BIM visit.
class PropertyTableCollector : public ModelData_BIMElementVisitor<PropertyTableCollector>
{
public:
  void VisitElement (const ModelData_BIMGeometryElement& theElement, const char*)
  {
    // The element's own tables come before those of its prototype.
    Add (theElement.Properties());
    const auto* anImpl = theElement.Impl<ModelData_BIMGeometryElementImpl>();
    // The prototype is reached through the implementation object, so both that pointer and the
    // prototype's own one are tested before its properties are read. A prototype shared by several
    // elements is added once for each of them.
    if (anImpl && anImpl->Prototype().SharedImpl()) {
      Add (anImpl->Prototype().Properties());
    }
  }

  bool VisitEnter (const ModelData_BIMStorey& theStorey) override { return Add (theStorey.Properties()); }
  bool VisitEnter (const ModelData_BIMSite& theSite) override { return Add (theSite.Properties()); }
  bool VisitEnter (const ModelData_BIMBuilding& theBuilding) override { return Add (theBuilding.Properties()); }
  bool VisitEnter (const ModelData_BIMCompositeElement& theComposite) override
  {
    return Add (theComposite.Properties());
  }

  std::vector<ModelData_PropertyTable>& Tables() noexcept { return myTables; }

private:
  // Returns true even when the library has nothing to add, because the VisitEnter methods return
  // this value and the walk must go on into the container's children.
  bool Add (const ModelData_BIMPropertyLibrary& theLibrary)
  {
    if (theLibrary.SharedImpl()) {
      // The loop header has no step: Next() both returns the table and advances.
      for (ModelData_BIMPropertyLibrary::PropertyTableIterator anIt (theLibrary); anIt.HasNext();) {
        myTables.push_back (anIt.Next());
      }
    }
    return true;
  }

  std::vector<ModelData_PropertyTable> myTables;
};

}

std::vector<ModelData_PropertyTable> CollectPropertyTables (const ModelData_BIMModel& theModel)
{
  PropertyTableCollector aCollector;
  theModel.Accept (aCollector);
  // Tables() returns an lvalue reference, so without std::move the vector would be copied out of
  // the local collector.
  return std::move (aCollector.Tables());
}

}
}
