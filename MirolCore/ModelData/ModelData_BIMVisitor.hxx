/*
 * Declares the callbacks through which a walk over a BIM model hands out its objects, one overload
 * per concrete type. Leaves have a single callback, while containers have a pair that brackets
 * their children, so a visitor can keep a stack of open containers. All callbacks are pure
 * virtual, so an overload added here must be implemented by every concrete visitor.
 */
#ifndef ModelData_BIMVisitor_HeaderFile
#define ModelData_BIMVisitor_HeaderFile

#include <Base_Export.hxx>
#include <ModelData_BIMForward.hxx>

namespace mirol {

//! Visitor of a BIM model (ModelData_BIMModel::Accept, ModelData_BIMBaseObject::Accept):
//! geometry elements get Visit; containers get VisitEnter, then, when that answered true,
//! their children in order, then VisitLeave.
class MIROLCORE_EXPORT ModelData_BIMVisitor
{
public:
  virtual ~ModelData_BIMVisitor();

  // The overload is chosen from the argument's static type, so the caller must hold the element as
  // its concrete class, not as a base.
  virtual void Visit (const ModelData_BIMCustomGeometryElement& theElement) = 0;
  virtual void Visit (const ModelData_BIMWindow& theElement) = 0;
  virtual void Visit (const ModelData_BIMWall& theElement) = 0;
  virtual void Visit (const ModelData_BIMStair& theElement) = 0;
  virtual void Visit (const ModelData_BIMSlab& theElement) = 0;
  virtual void Visit (const ModelData_BIMRoof& theElement) = 0;
  virtual void Visit (const ModelData_BIMRailing& theElement) = 0;
  virtual void Visit (const ModelData_BIMPlate& theElement) = 0;
  virtual void Visit (const ModelData_BIMFurniture& theElement) = 0;
  virtual void Visit (const ModelData_BIMDoor& theElement) = 0;
  virtual void Visit (const ModelData_BIMColumn& theElement) = 0;
  virtual void Visit (const ModelData_BIMBeam& theElement) = 0;

  // The answer decides whether the walk goes down into this container.
  virtual bool VisitEnter (const ModelData_BIMStorey& theStorey) = 0;
  virtual bool VisitEnter (const ModelData_BIMSite& theSite) = 0;
  virtual bool VisitEnter (const ModelData_BIMBuilding& theBuilding) = 0;
  virtual bool VisitEnter (const ModelData_BIMCompositeElement& theComposite) = 0;

  // Returns nothing, so leaving a container cannot steer the walk.
  virtual void VisitLeave (const ModelData_BIMStorey& theStorey) = 0;
  virtual void VisitLeave (const ModelData_BIMSite& theSite) = 0;
  virtual void VisitLeave (const ModelData_BIMBuilding& theBuilding) = 0;
  virtual void VisitLeave (const ModelData_BIMCompositeElement& theComposite) = 0;
};

}

#endif
