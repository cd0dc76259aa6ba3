/*
 * Runs a body converter on each body that has a shape, keeps the items in one slot per body, then
 * sorts them by kind and wraps each non-empty group in one shape representation. The body steps
 * may run at the same time, but the sorting comes after the loop and goes through the slots in
 * body order, so the order of the output does not depend on which body finished first. Failures
 * found in a body's generators become import errors, and the items that the body did give are
 * still written.
 */
#include <IFCModelWG_BRepRepresentationConverter.hxx>

#include <Base_ProgressScope.hxx>
#include <IFCG_ParallelFor.hxx>
#include <IFCModelWG_PartConverterContext.hxx>
#include <IFCWGTopo_BodyConverter.hxx>
#include <IFCWG_Helper.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <ModelData_BRepRepresentation.hxx>

#include <Base_GeneratorV2.hxx>
#include <Base_ImportErrorImpl.hxx>
#include <Base_RWInfo.hxx>
#include <Base_SharedRecord.hxx>

#include <array>
#include <string>

namespace mirol {
namespace internal {

namespace {

// Doubles as the "no kind" result of KindOf. The indices KindOf returns must match the order of
// the table below, which is also the order in which the representations are written.
const std::size_t THE_NB_KINDS = 5;

// Points are typed "Point": a "PointCloud" of IFC4 holds point lists, not points.
const std::array<const char*, THE_NB_KINDS> THE_KIND_TYPES {"AdvancedBrep", "Brep", "SurfaceModel", "GeometricSet",
                                                            "Point"};

//! The kind of theItem (the index of its type in THE_KIND_TYPES), or THE_NB_KINDS.
std::size_t KindOf (const IFCSchema_IfcRepresentationItemHandle& theItem)
{
  // An empty handle gives a null pointer, which fails each cast below and ends at THE_NB_KINDS.
  const IFCSchema_IfcRepresentationItem* anItem = theItem.get();
  if (dynamic_cast<const IFCSchema_IfcAdvancedBrep*> (anItem)) {
    return 0;
  }
  if (dynamic_cast<const IFCSchema_IfcFacetedBrep*> (anItem)) {
    return 1;
  }
  if (dynamic_cast<const IFCSchema_IfcShellBasedSurfaceModel*> (anItem)) {
    return 2;
  }
  if (dynamic_cast<const IFCSchema_IfcGeometricSet*> (anItem)) {
    return 3;
  }
  if (dynamic_cast<const IFCSchema_IfcCartesianPoint*> (anItem)) {
    return 4;
  }
  return THE_NB_KINDS;
}

//! The geometry messages stay with the body's generators: a body that gave no item, or
//! whose generators failed somewhere, also becomes one import error of the write (the
//! failure or the part of it, the part's name, the outermost failure's text, the body).
void ReportFailures (const IFCModelWG_PartConverterContext& theContext, const IFCWGTopo_BodyConverter& theConverter,
                     std::size_t theBody)
{
  if (!theContext.myInfo) {
    return;
  }
  std::size_t aFailures = 0;
  Base_UTF16String aText;
  // A later failure overwrites the text of an earlier one while the count keeps both: "A" followed
  // by "B" leaves aFailures at 2 and aText at "B".
  for (const auto& aGenerator : theConverter.Generators()) {
    if (!aGenerator) {
      continue;
    }
    for (const Base_GeneratorV2::Message& aMessage : aGenerator->Messages()) {
      if (aMessage.Gravity == Message_Fail) {
        ++aFailures;
        aText = Base_UTF16String (aMessage.Text);
      }
    }
  }
  // A body without items is reported even if no generator failed, and then with an empty text.
  // With items and one failure it is reported as partly converted.
  const bool anIsEmpty = theConverter.Items().empty();
  if (!anIsEmpty && aFailures == 0) {
    return;
  }
  const std::string aBody = "body " + std::to_string (theBody);
  theContext.myInfo->ImportErrors().push_back (Base_ImportError (Base_MakeShared<Base_ImportErrorImpl> (
    Base_UTF16String (anIsEmpty ? "Failed to convert body" : "Failed to convert part of body"), theContext.myName, aText,
    Base_UTF16String (aBody))));
}

}

IFCModelWG_BRepRepresentationConverter::IFCModelWG_BRepRepresentationConverter (
  const Base_ProgressStatus& theStatus, const std::shared_ptr<IFCModelWG_PartConverterContext>& theContext)
  : myProgressStatus (theStatus), myContext (theContext)
{
}

const char* IFCModelWG_BRepRepresentationConverter::RepresentationTypeOf (const IFCSchema_IfcRepresentationItemHandle& theItem)
{
  const std::size_t aKind = theItem ? KindOf (theItem) : THE_NB_KINDS;
  return aKind < THE_NB_KINDS ? THE_KIND_TYPES[aKind] : nullptr;
}

IFCModelWG_BRepRepresentationConverter::RepresentationList
IFCModelWG_BRepRepresentationConverter::operator() (const ModelData_BRepRepresentation& theRepresentation) const
{
  RepresentationList aResult;
  if (theRepresentation.IsNull()) {
    return aResult;
  }
  const ModelData_BodyList aBodies = theRepresentation.Get();
  const std::size_t aNbBodies = aBodies.Size();
  if (aNbBodies == 0) {
    return aResult;
  }
  Base_ProgressStatus aStatus = myProgressStatus;
  Base_ProgressScope aScope (aStatus, -1.f);
  aScope.SetRange (0.f, static_cast<float> (aNbBodies));

  // Sized before the loop, so that each step assigns its own element and the vector never grows
  // while other steps run.
  std::vector<std::vector<IFCSchema_IfcRepresentationItemHandle>> aSlots (aNbBodies);
  const auto aBodyStep = [&] (std::size_t i) {
    Base_ProgressScope aBodyScope (aScope, 1.f);
    const ModelData_Body& aBody = aBodies.Element (i);
    // The slot stays empty and nothing is reported, since the return comes before ReportFailures.
    if (aBody.Shape().IsNull()) {
      return;
    }
    IFCWGTopo_BodyConverter aConverter (myProgressStatus, aBody, theRepresentation, myContext);
    aConverter.Convert();
    aSlots[i] = aConverter.Items();
    ReportFailures (*myContext, aConverter, i);
  };
  if (!myContext->myParameters->ParallelProcessing() || aNbBodies < 2) {
    for (std::size_t i = 0; i < aNbBodies; ++i) {
      aBodyStep (i);
    }
  } else {
    IFCG_ParallelFor (0, aNbBodies, aBodyStep, oneapi::tbb::simple_partitioner());
  }

  // If bodies 0 and 2 give faceted breps and body 1 an advanced brep, group 0 holds the item of
  // body 1 and group 1 those of bodies 0 and 2. The result is then two representations,
  // "AdvancedBrep" before "Brep".
  std::array<Base_Vector<IFCSchema_IfcRepresentationItemHandle>, THE_NB_KINDS> aGroups;
  for (const auto& aSlot : aSlots) {
    for (const IFCSchema_IfcRepresentationItemHandle& anItem : aSlot) {
      if (!anItem) {
        continue;
      }
      const std::size_t aKind = KindOf (anItem);
      if (aKind < THE_NB_KINDS) {
        aGroups[aKind].push_back (anItem);
      }
    }
  }
  for (std::size_t aKind = 0; aKind < THE_NB_KINDS; ++aKind) {
    // IFC requires at least one item in a representation, so an empty group must not be written.
    if (!aGroups[aKind].empty()) {
      aResult.push_back (CreateShapeRepresentation (myContext->myContext, Base_String ("Body"),
                                                    Base_String (THE_KIND_TYPES[aKind]), aGroups[aKind]));
    }
  }
  return aResult;
}

}
}
