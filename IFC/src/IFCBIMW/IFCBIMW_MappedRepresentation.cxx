/*
 * Expresses the geometry of a model as IFC mapped items that refer to representations already made
 * for its parts. PartItemCollector walks the model, keeping a stack of the open instances'
 * transformations, and records each part occurrence with their product. CreateMappedShape and
 * CreateRepresentationMaps then look up each part in the context's myRepresentationsByPart, so
 * that table has to be filled before either is called. The first places each occurrence, the
 * second makes only maps with the default origin.
 */
#include <IFCBIMW_MappedRepresentation.hxx>

#include <IFCBIMW_ConverterContext.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWG_Helper.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <ModelData_Assembly.hxx>
#include <ModelData_Instance.hxx>

#include <gp_Mat.hxx>
#include <gp_Trsf.hxx>

#include <cmath>

namespace mirol {
namespace internal {

PartItemCollector::PartItemCollector() = default;
PartItemCollector::~PartItemCollector() = default;

void PartItemCollector::Visit (const ModelData_Part& thePart)
{
  // a.Multiply (b) applies a, then b: from the innermost instance outwards.
  ModelData_Transformation aProduct;
  // The stack has the outermost instance at the front, so it is read backwards. With I1 holding I2
  // holding the part, the product takes I2 first and then I1, and a point p ends at I1 (I2 (p)).
  for (auto anIt = myInstances.rbegin(); anIt != myInstances.rend(); ++anIt) {
    aProduct.Multiply (*anIt);
  }
  myItems.push_back (PartItem {thePart, aProduct});
}

bool PartItemCollector::VisitEnter (const ModelData_Instance& theInstance)
{
  // Paired with the pop in VisitLeave: the stack holds exactly the instances between the root and
  // the current node.
  myInstances.push_back (theInstance.Transformation());
  return true;
}

bool PartItemCollector::VisitEnter (const ModelData_Assembly& /*theAssembly*/)
{
  // An assembly carries no transformation into the product, so nothing is pushed and its
  // VisitLeave must not pop.
  return true;
}

void PartItemCollector::VisitLeave (const ModelData_Instance& /*theInstance*/)
{
  // Without this the next sibling would be placed by this instance too. The stack cannot be empty
  // here as long as each leave follows its enter.
  myInstances.pop_back();
}

void PartItemCollector::VisitLeave (const ModelData_Assembly& /*theAssembly*/) {}

std::vector<PartItem> CollectPartItems (const ModelData_Model& theModel)
{
  PartItemCollector aCollector;
  theModel.Accept (aCollector);
  // Items() gives a const reference into the local collector; the return by value copies the items
  // before it is destroyed.
  return aCollector.Items();
}

namespace {

//! The representations that the part loop made for thePart; null when it has none.
const std::vector<IFCSchema_IfcRepresentationHandle>* RepresentationsOf (const IFCBIMW_ConverterContext& theContext,
                                                                         const ModelData_Part& thePart)
{
  // The result points into the context's table and is valid only while that entry exists.
  const auto anIt = theContext.myRepresentationsByPart.find (thePart);
  return anIt == theContext.myRepresentationsByPart.end() ? nullptr : &anIt->second;
}

//! A placement cannot scale or mirror: such an occurrence is mapped through an operator
//! of its own (axes of unit length, a mirror staying left-handed, the scale apart).
bool IsRigid (const gp_Trsf& theTrsf)
{
  // gp_Trsf keeps a mirror as a negative scale factor, so one test catches both cases: a mirror
  // with factor -1 differs from 1 by 2, and a scale of 2 differs by 1.
  return std::abs (theTrsf.ScaleFactor() - 1.0) <= 1e-12;
}

IFCSchema_IfcCartesianTransformationOperator3DHandle CreateOperator (const gp_Trsf& theTrsf, double theUnitCoef)
{
  // The sign is dropped here but survives in the matrix, whose columns include the signed factor.
  // For a factor of -2 the columns have length 2; dividing by 2 leaves unit axes that are still
  // left-handed, and Scale becomes 2.
  const double aScale = std::abs (theTrsf.ScaleFactor());
  const gp_Mat aMatrix = theTrsf.VectorialPart();
  const gp_XYZ aColumn1 = aMatrix.Column (1) / aScale;
  const gp_XYZ aColumn2 = aMatrix.Column (2) / aScale;
  const gp_XYZ aColumn3 = aMatrix.Column (3) / aScale;
  const gp_XYZ& aTranslation = theTrsf.TranslationPart();
  IFCSchema_IfcCartesianTransformationOperator3DHandle anOperator =
    MakeEntity<IFCSchema_IfcCartesianTransformationOperator3D>();
  anOperator->Axis1 = CreateDirection (aColumn1.X(), aColumn1.Y(), aColumn1.Z());
  anOperator->Axis2 = CreateDirection (aColumn2.X(), aColumn2.Y(), aColumn2.Z());
  anOperator->Axis3 = CreateDirection (aColumn3.X(), aColumn3.Y(), aColumn3.Z());
  // Only the translation is a length and needs the unit coefficient; axes and scale are ratios.
  // With a coefficient of 1000, a shift of 2500 is written as 2.5.
  anOperator->LocalOrigin = CreateCartesianPoint (aTranslation.X() / theUnitCoef, aTranslation.Y() / theUnitCoef,
                                                  aTranslation.Z() / theUnitCoef);
  anOperator->Scale = aScale;
  return anOperator;
}

}

IFCSchema_IfcProductDefinitionShapeHandle CreateMappedShape (const IFCBIMW_ConverterContext& theContext,
                                                             const ModelData_Model& theModel)
{
  const std::vector<PartItem> anItems = CollectPartItems (theModel);
  if (anItems.empty()) {
    return {};
  }
  const double aUnitCoef = theContext.myParameters->UnitCoef();
  Base_Vector<IFCSchema_IfcRepresentationItemHandle> aMapped;
  for (const PartItem& anItem : anItems) {
    const auto* aRepresentations = RepresentationsOf (theContext, anItem.Part);
    // A part without representations is passed over, and the other occurrences still make a shape.
    if (!aRepresentations) {
      continue;
    }
    const gp_Trsf& aTrsf = anItem.Transformation.Trsf();
    const bool anIsIdentity = anItem.Transformation.IsIdentity();
    const bool anIsRigid = IsRigid (aTrsf);
    for (const IFCSchema_IfcRepresentationHandle& aRepresentation : *aRepresentations) {
      IFCSchema_IfcAxis2Placement anOrigin;
      IFCSchema_IfcCartesianTransformationOperatorHandle aTarget;
      // The transformation is written in one place only. An identity uses the default origin and
      // the identity operator, another rigid one goes into the origin, and a scaled or mirrored
      // one goes into the operator with the default origin. Filling both would apply it twice.
      if (anIsIdentity || !anIsRigid) {
        anOrigin.SetEntity (DefaultAxis2Placement3D());
      } else {
        anOrigin.SetEntity (CreatePlacementFromTransformation (aTrsf, aUnitCoef));
      }
      if (anIsRigid) {
        aTarget = IdentityTransformationOperator();
      } else {
        aTarget = CreateOperator (aTrsf, aUnitCoef);
      }
      // A part placed twice with two representations gives four mapped items, which refer to the
      // same two representations.
      aMapped.push_back (CreateMappedItem (CreateRepresentationMap (anOrigin, aRepresentation), aTarget));
    }
  }
  if (aMapped.empty()) {
    return {}; // a mapped representation needs at least one item
  }
  Base_Vector<IFCSchema_IfcRepresentationHandle> aShapes;
  aShapes.push_back (CreateShapeRepresentation (theContext.myContext, Base_String ("Body"),
                                                Base_String ("MappedRepresentation"), aMapped));
  return CreateProductDefinitionShape (aShapes);
}

Base_Vector<IFCSchema_IfcRepresentationMapHandle> CreateRepresentationMaps (const IFCBIMW_ConverterContext& theContext,
                                                                           const ModelData_Model& theModel)
{
  Base_Vector<IFCSchema_IfcRepresentationMapHandle> aMaps;
  // Only the part of each item is used; its transformation is not read, so a part placed twice
  // yields two maps with equal content.
  for (const PartItem& anItem : CollectPartItems (theModel)) {
    const auto* aRepresentations = RepresentationsOf (theContext, anItem.Part);
    if (!aRepresentations) {
      continue;
    }
    for (const IFCSchema_IfcRepresentationHandle& aRepresentation : *aRepresentations) {
      IFCSchema_IfcAxis2Placement anOrigin;
      anOrigin.SetEntity (DefaultAxis2Placement3D());
      aMaps.push_back (CreateRepresentationMap (anOrigin, aRepresentation));
    }
  }
  return aMaps;
}

}
}
