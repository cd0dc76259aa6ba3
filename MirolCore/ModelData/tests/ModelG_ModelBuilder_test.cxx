/*
 * Drives the model builder through its create, enter, leave and set calls and checks the tree that
 * results. Where a new element goes depends on the current path: entering a target extends the
 * path, and leaving shortens it by one step. Create calls return targets, which the tests pass
 * back to enter an element or to set its transformation, appearance or shape provider. The
 * finished model is printed as one line of text, so that its nesting can be compared as a whole.
 */
#include <ModelG_BaseBuilder.hxx>

#include <ModelData_Assembly.hxx>
#include <ModelData_BRepRepresentationImpl.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_Part.hxx>

#include <BRepPrimAPI_MakeBox.hxx>
#include <gp_Vec.hxx>

#include <gtest/gtest.h>

#include <string>

namespace mirol {
namespace {

using internal::ModelG_ModelBuilder;

// The target must be a ModelData_SingleElementTarget; for another class DowncCast gives a null
// handle, which must not be dereferenced.
const ModelData_SceneGraphElement& ElementOf (const Handle (ModelData_ElementTarget)& theTarget)
{
  return Handle (ModelData_SingleElementTarget)::DownCast (theTarget)->Element();
}

std::string Utf8 (const Base_UTF16String& theText)
{
  const auto aText = theText.ToUTF8();
  return std::string (aText.begin(), aText.end());
}

std::string Text (const TCollection_ExtendedString& theText)
{
  return Utf8 (Base_UTF16String (theText));
}

//! Writes the tree as text: assemblies [..], instances name(...), parts <name>.
class TreePrinter : public ModelData_Model::VoidElementVisitor
{
public:
  // Inside this class the name hides the free function Text, so the methods convert names with
  // Utf8.
  std::string Text;
  void Visit (const ModelData_Part& thePart) override { Text += "<" + Utf8 (thePart.Name()) + ">"; }
  // Returning true lets the walk go on to the reference, which is printed between the brackets.
  bool VisitEnter (const ModelData_Instance& theInstance) override
  {
    Text += Utf8 (theInstance.Name()) + "(";
    return true;
  }
  bool VisitEnter (const ModelData_Assembly& theAssembly) override
  {
    Text += Utf8 (theAssembly.Name()) + "[";
    return true;
  }
  void VisitLeave (const ModelData_Instance&) override { Text += ")"; }
  void VisitLeave (const ModelData_Assembly&) override { Text += "]"; }
};

std::string Tree (const ModelData_Model& theModel)
{
  TreePrinter aPrinter;
  theModel.Accept (aPrinter);
  return aPrinter.Text;
}

// Each run adds one box, so the number of shapes in a representation shows how many feeds reached
// it.
class CountingProvider : public ModelData_BRepRepresentation::Provider
{
public:
  void Feed (ModelData_BRepRepresentation& theRepresentation) const override
  {
    theRepresentation.Add (BRepPrimAPI_MakeBox (1., 2., 3.).Shape());
  }
};

TEST (ModelG_ModelBuilder, TreeRule)
{
  ModelData_Model aModel;
  ModelG_ModelBuilder aBuilder (aModel);
  EXPECT_EQ (Text (aBuilder.CurrentPath()), "");

  // A root assembly, entered without instance.
  const Handle (ModelData_ElementTarget) aProject = aBuilder.CreateAssembly ("Project");
  aBuilder.VisitEnterInstance (aProject, true);
  EXPECT_EQ (Text (aBuilder.CurrentPath()), "Project");

  // An instance goes into the current assembly; the first part it gets is its reference.
  const Handle (ModelData_ElementTarget) aWall = aBuilder.CreateInstance ("Wall");
  aBuilder.VisitEnterInstance (aWall, false);
  EXPECT_EQ (Text (aBuilder.CurrentPath()), "Project/Wall");
  const Handle (ModelData_ElementTarget) aBody = aBuilder.CreatePart ("Body");
  // The wall had no reference, so the part became it directly, without a wrapping instance:
  // Wall(<Body>).
  EXPECT_EQ (ModelData_Instance (ElementOf (aWall)).Reference(), ElementOf (aBody));
  aBuilder.VisitLeaveInstance();

  // A host: its assembly becomes the reference, a later part a wrapped instance of it,
  // and a mapped assembly entered through its wrapper.
  const Handle (ModelData_ElementTarget) aStorey = aBuilder.CreateInstance ("Storey");
  aBuilder.VisitEnterInstance (aStorey, false);
  aBuilder.CreateAssembly ("StoreyHost");
  // The storey already has StoreyHost as its reference, so this part goes into that assembly
  // inside an instance of its own name: Own(<Own>).
  aBuilder.CreatePart ("Own");
  const Handle (ModelData_ElementTarget) aMapped = aBuilder.CreateAssembly ("Mapped");
  aBuilder.VisitEnterInstance (aMapped, false);
  // StoreyHost does not appear in the path, because it was created but never entered.
  EXPECT_EQ (Text (aBuilder.CurrentPath()), "Project/Storey/Mapped");
  const Handle (ModelData_ElementTarget) anItem = aBuilder.CreateInstance ("");
  aBuilder.VisitEnterInstance (anItem, false);
  aBuilder.CreatePart ("Source");
  // Three steps were entered, the unnamed item, Mapped and Storey, so three leaves return the path
  // to Project.
  aBuilder.VisitLeaveInstance();
  aBuilder.VisitLeaveInstance();
  aBuilder.VisitLeaveInstance();

  // An instance under an instance without reference gets an assembly named like it.
  const Handle (ModelData_ElementTarget) aBare = aBuilder.CreateInstance ("Bare");
  aBuilder.VisitEnterInstance (aBare, false);
  // An instance cannot hold another instance directly, so an assembly is put between them:
  // Bare(Bare[Inner()]).
  aBuilder.CreateInstance ("Inner");
  aBuilder.VisitLeaveInstance();
  aBuilder.VisitLeaveInstance();
  EXPECT_EQ (Text (aBuilder.CurrentPath()), "");
  // Leaving at the empty path must do nothing, and the creations that follow still become roots.
  aBuilder.VisitLeaveInstance(); // nothing left to leave

  // At the empty path every element is a root.
  aBuilder.CreatePart ("Loose");
  aBuilder.CreateInstance ("LooseInstance");

  // The roots are Project, Loose and LooseInstance; everything else hangs below Project.
  EXPECT_EQ (aModel.NumberOfRoots(), 3u);
  EXPECT_EQ (Tree (aModel), "Project[Wall(<Body>)Storey(StoreyHost[Own(<Own>)Mapped(Mapped[("
                            "<Source>)])])Bare(Bare[Inner()])]<Loose>LooseInstance()");
}

TEST (ModelG_ModelBuilder, Setters)
{
  ModelData_Model aModel;
  ModelG_ModelBuilder aBuilder (aModel);
  const Handle (ModelData_ElementTarget) aRoot = aBuilder.CreateAssembly ("Root");
  aBuilder.VisitEnterInstance (aRoot, false);
  const Handle (ModelData_ElementTarget) anInstance = aBuilder.CreateInstance ("I");
  gp_Trsf aTrsf;
  aTrsf.SetTranslation (gp_Vec (1., 2., 3.));
  // The setters work through the target alone, so the instance can be changed before it is
  // entered.
  aBuilder.SetTransformation (anInstance, aTrsf);
  EXPECT_TRUE (ModelData_Instance (ElementOf (anInstance)).HasTransformation());
  aBuilder.SetAppearance (anInstance, ModelData_Appearance (ModelData_Color (1.f, 0.f, 0.f, 1.f)));
  EXPECT_FALSE (ElementOf (anInstance).Appearance().IsNull());

  aBuilder.VisitEnterInstance (anInstance, false);
  const Handle (ModelData_ElementTarget) aPart = aBuilder.CreatePart ("P");
  aBuilder.SetProvider (aPart, std::make_shared<CountingProvider>());
  aBuilder.SetProvider (aPart, std::make_shared<CountingProvider>());
  aBuilder.SetProvider (anInstance, std::make_shared<CountingProvider>()); // not a part: ignored
  aBuilder.SetProvider (aPart, nullptr);
  const ModelData_BRepRepresentation aRep = ModelData_Part (ElementOf (aPart)).BRepRepresentation();
  // Both providers given to the part are kept and each feeds one box. The one set on the instance
  // and the null one add nothing.
  EXPECT_EQ (aRep.Get().Size(), 2u);
  aBuilder.VisitEnterInstance (Handle (ModelData_ElementTarget)(), false);
  // Entering a null target does not extend the path, which still holds Root and I.
  EXPECT_EQ (aBuilder.Depth(), 2u);
}

}
}
