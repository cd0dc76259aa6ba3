#ifndef ModelData_BIMElementVisitor_HeaderFile
#define ModelData_BIMElementVisitor_HeaderFile

#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMVoidVisitor.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>

namespace mirol {

//! A BIM visitor whose Visit of every kind of geometry element calls
//! Derived::VisitElement (theElement, theKind): theElement with its own class, theKind the
//! name of that class without its prefix ("Wall", "CustomGeometryElement", ...). Derived
//! declares one VisitElement taking a ModelData_BIMGeometryElement, or overloads (or a
//! template) where the element's class matters. The containers are those of Base:
//! ModelData_BIMVoidVisitor (walk everything) or ModelData_BIMVisitor (Derived defines them).
template <typename Derived, typename Base = ModelData_BIMVoidVisitor>
class ModelData_BIMElementVisitor : public Base
{
public:
  void Visit (const ModelData_BIMCustomGeometryElement& theElement) override { Forward (theElement, "CustomGeometryElement"); }
  void Visit (const ModelData_BIMWindow& theElement) override { Forward (theElement, "Window"); }
  void Visit (const ModelData_BIMWall& theElement) override { Forward (theElement, "Wall"); }
  void Visit (const ModelData_BIMStair& theElement) override { Forward (theElement, "Stair"); }
  void Visit (const ModelData_BIMSlab& theElement) override { Forward (theElement, "Slab"); }
  void Visit (const ModelData_BIMRoof& theElement) override { Forward (theElement, "Roof"); }
  void Visit (const ModelData_BIMRailing& theElement) override { Forward (theElement, "Railing"); }
  void Visit (const ModelData_BIMPlate& theElement) override { Forward (theElement, "Plate"); }
  void Visit (const ModelData_BIMFurniture& theElement) override { Forward (theElement, "Furniture"); }
  void Visit (const ModelData_BIMDoor& theElement) override { Forward (theElement, "Door"); }
  void Visit (const ModelData_BIMColumn& theElement) override { Forward (theElement, "Column"); }
  void Visit (const ModelData_BIMBeam& theElement) override { Forward (theElement, "Beam"); }

private:
  template <typename Element>
  void Forward (const Element& theElement, const char* theKind)
  {
    static_cast<Derived&> (*this).VisitElement (theElement, theKind);
  }
};

}

#endif
