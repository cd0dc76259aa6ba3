// FixShape and the import errors of what it repaired.

#include <Algo_FixShape.hxx>
#include <Base_ImportErrorHelper.hxx>
#include <Base_ProgressScope.hxx>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TCollection_AsciiString.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

// The volume is signed: a solid whose faces look inward gives a negative value, so comparing it
// with 10 x 20 x 30 = 6000 also checks that the faces look outward.
double Volume (const TopoDS_Shape& theShape)
{
  GProp_GProps aProps;
  BRepGProp::VolumeProperties (theShape, aProps);
  return aProps.Mass();
}

//! A 10 x 20 x 30 box whose first face has its wire reversed.
TopoDS_Shape BoxWithReversedWire()
{
  const TopoDS_Shape aBox = BRepPrimAPI_MakeBox (10, 20, 30).Shape();
  BRep_Builder aBuilder;
  TopoDS_Shell aShell;
  aBuilder.MakeShell (aShell);
  bool isFirst = true;
  for (TopExp_Explorer anExp (aBox, TopAbs_FACE); anExp.More(); anExp.Next()) {
    const TopoDS_Face aFace = TopoDS::Face (anExp.Current());
    if (isFirst) {
      isFirst = false;
      // EmptyCopied keeps the surface, location and orientation but no wires; the loop below adds
      // them back turned round.
      TopoDS_Face aNewFace = TopoDS::Face (aFace.EmptyCopied());
      for (TopoDS_Iterator anIt (aFace); anIt.More(); anIt.Next()) {
        // The iterator composes the face's orientation into the wire and Add takes it out again,
        // so the reversal is the only net change, on a reversed face too. The edges stay shared
        // with the neighbouring faces.
        aBuilder.Add (aNewFace, anIt.Value().Reversed());
      }
      aBuilder.Add (aShell, aNewFace);
    } else {
      aBuilder.Add (aShell, aFace);
    }
  }
  TopoDS_Solid aSolid;
  aBuilder.MakeSolid (aSolid);
  aBuilder.Add (aSolid, aShell);
  return aSolid;
}

// Keeps what AddErrorsFromFixShape reports: the object, and the first two texts joined by " | ";
// the last argument is dropped. The using-declaration keeps any other overloads of the base
// visible, which the override would otherwise hide.
struct RecordingSaver : public Base_ErrorSaver
{
  using Base_ErrorSaver::SaveImportError;
  void SaveImportError (const boost::intrusive_ptr<Base_HandledObject>& theObject,
                        const TCollection_ExtendedString& theText1, const TCollection_ExtendedString& theText2,
                        const TCollection_ExtendedString&) override
  {
    Objects.push_back (theObject);
    Texts.push_back (std::string (TCollection_AsciiString (theText1).ToCString()) + " | " +
                     TCollection_AsciiString (theText2).ToCString());
  }
  std::vector<boost::intrusive_ptr<Base_HandledObject>> Objects;
  std::vector<std::string> Texts;
};

}

// A valid box is kept (volume) and reports no repair; a box with a reversed face wire is
// repaired into a valid solid and reports one error per kind of repair, with the context.
TEST (Algo_FixShape, RepairsAndTheirImportErrors)
{
  struct Case
  {
    const char* Name;
    TopoDS_Shape Shape;
    std::vector<std::string> Errors;
  };
  const Case aCases[] = {
    {"valid box", BRepPrimAPI_MakeBox (10, 20, 30).Shape(), {}},
    {"reversed face wire", BoxWithReversedWire(), {"Shape healing: FixAdvFace.FixOrientation.MSG5 | Wall A"}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    Base_ProgressStatus aStatus;
    Base_ProgressScope aScope (aStatus);
    Handle (BRepTools_ReShape) aHistory;
    Handle (ShapeFix_Shape) aFixer;
    const TopoDS_Shape aFixed = FixShape (aCase.Shape, 1e-5, aScope, aHistory, aFixer);
    // Both handles start null and must be filled by FixShape. A null fixer reports nothing, so
    // without these checks the empty error list of the valid box would prove little.
    ASSERT_FALSE (aHistory.IsNull());
    ASSERT_FALSE (aFixer.IsNull());
    EXPECT_TRUE (BRepCheck_Analyzer (aFixed).IsValid());
    EXPECT_NEAR (Volume (aFixed), 6000.0, 1e-6);
    // A new saver for each case, so the texts of one case do not count in the next.
    RecordingSaver aSaver;
    const boost::intrusive_ptr<Base_HandledObject> anEntity (new Base_HandledObject());
    Base_ImportErrorHelper::AddErrorsFromFixShape (aFixer, anEntity, Base_UTF16String ("Wall A"), aSaver);
    // Compares number, order and text at once: the valid box must give an empty list, the other
    // case exactly one entry.
    EXPECT_EQ (aSaver.Texts, aCase.Errors);
    for (const auto& anObject : aSaver.Objects) {
      // Compares pointers: each error must carry the very object passed in, not a copy of it.
      EXPECT_EQ (anObject, anEntity);
    }
  }
  // A null shape stays null; a null fixer reports nothing.
  Base_ProgressStatus aStatus;
  Base_ProgressScope aScope (aStatus);
  Handle (BRepTools_ReShape) aHistory;
  Handle (ShapeFix_Shape) aFixer;
  EXPECT_TRUE (FixShape (TopoDS_Shape(), 1e-5, aScope, aHistory, aFixer).IsNull());
  EXPECT_TRUE (Base_ImportErrorHelper::FixShapeRepairs (Handle (ShapeFix_Shape)()).empty());
}
