/*
 * Turns IFC text into an inspectable product-structure model for the tests. The data section is
 * written to a file, read by an IFC_Reader and passed to the model walker, with the reader, import
 * errors, model and outcome kept together in one result. A walk then flattens the model into a map
 * from name paths to elements, so that a test can look up an element by path and check its kind,
 * accumulated placement or body volume.
 */
#ifndef IFCModelG_ConversionFixtures_HeaderFile
#define IFCModelG_ConversionFixtures_HeaderFile

// Writing small IFC files, converting them through the model walker and reading the
// product-structure model back.

#include "IFCModelG_TestFiles.hxx"

#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <IFCBase_Model.hxx>
#include <IFCModelG_ModelWalker.hxx>
#include <IFC_Reader.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <ModelData_Assembly.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_Part.hxx>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ifcmodelgconv {

// The schema comes last here so that it can default, while WriteIFCIn takes it before the data.
// Convert accepts the returned string as its path.
inline std::string WriteIFC (const std::string& theName, const std::string& theData, const std::string& theSchema = "IFC4")
{
  return ifcmodelgtest::WriteIFCIn ("IFCModelG_conversion_tests", theName, theSchema, theData);
}

inline std::string Utf8 (const mirol::Base_UTF16String& theText)
{
  const auto aText = theText.ToUTF8();
  return std::string (aText.begin(), aText.end());
}

inline std::string Utf8 (const TCollection_ExtendedString& theText)
{
  return Utf8 (mirol::Base_UTF16String (theText));
}

//! A file read and converted.
struct Converted
{
  // A part that outlives both the reader and the model still gets its bodies but loses their
  // appearance, so keep the Converted alive while attributes are checked.
  std::unique_ptr<mirol::IFC_Reader> Reader;
  std::shared_ptr<mirol::internal::Base_RWInfo> Info = std::make_shared<mirol::internal::Base_RWInfo>();
  mirol::ModelData_Model Model;
  bool Result = false;

  //! The import errors as "text0|text1|text2".
  std::vector<std::string> Errors() const
  {
    std::vector<std::string> aList;
    for (const auto& anError : Info->ImportErrors()) {
      // An empty text leaves its field empty, so an error without a product path reads
      // "text0||text2".
      aList.push_back (Utf8 (anError.Text (0)) + "|" + Utf8 (anError.Text (1)) + "|" + Utf8 (anError.Text (2)));
    }
    return aList;
  }
};

inline std::shared_ptr<mirol::internal::IFC_ReaderParametersImpl> RecordOf (const mirol::IFC_Reader& theReader)
{
  // Null if the implementation behind the parameters is of another type.
  return std::dynamic_pointer_cast<mirol::internal::IFC_ReaderParametersImpl> (theReader.Parameters().Impl());
}

inline std::unique_ptr<Converted> Convert (const std::string& thePath, bool theGlobalIds = false, bool theParallel = true,
                                           bool theHealing = false)
{
  std::unique_ptr<Converted> aResult (new Converted());
  aResult->Reader.reset (new mirol::IFC_Reader());
  aResult->Reader->Parameters().ReadGlobalIds() = theGlobalIds;
  aResult->Reader->Parameters().ParallelProcessing() = theParallel;
  aResult->Reader->Parameters().ShapeHealing() = theHealing;
  // ASSERT_TRUE can't be used in a function that returns a value. A failed read is therefore
  // recorded with its path, and the conversion still runs.
  EXPECT_TRUE (aResult->Reader->ReadFile (mirol::Base_UTF16String (thePath))) << thePath;
  mirol::Base_ProgressStatus aStatus;
  aResult->Result = mirol::internal::IFCModelG_ModelWalker::Convert (
    aResult->Reader->EntityModel(), RecordOf (*aResult->Reader), aResult->Model, aStatus, aResult->Info);
  return aResult;
}

//! One element met by a walk of the model.
struct Met
{
  mirol::ModelData_SceneGraphElement Element;
  std::string Kind;          //!< "part", "assembly" or "instance"
  gp_Trsf Placement;         //!< the product of the instance transformations above it and its own
};

//! Every element of a walk under the path of the names of the elements above it and
//! its own ("Proj/Site/..."); a name met twice at one path gets "#2", "#3" appended.
class PathRecorder : public mirol::ModelData_Model::ElementVisitor
{
public:
  std::map<std::string, Met> Elements;

  void Visit (const mirol::ModelData_Part& thePart) override { Record (thePart, "part"); }
  bool VisitEnter (const mirol::ModelData_Instance& theInstance) override
  {
    gp_Trsf aTrsf = myTrsfs.empty() ? gp_Trsf() : myTrsfs.back();
    // Multiplying on the right applies the instance's own transformation first, then those above
    // it. A wall at (1000, 0, 0) in a storey at (10000, 0, 0) turned 90 degrees about Z ends up at
    // (10000, 1000, 0).
    aTrsf.Multiply (theInstance.Transformation().Trsf());
    // Pushed before Record, which takes the top of this stack as the element's placement.
    myTrsfs.push_back (aTrsf);
    Record (theInstance, "instance");
    return true;
  }
  bool VisitEnter (const mirol::ModelData_Assembly& theAssembly) override
  {
    Record (theAssembly, "assembly");
    return true;
  }
  void VisitLeave (const mirol::ModelData_Instance&) override
  {
    myTrsfs.pop_back();
    myPath.pop_back();
  }
  void VisitLeave (const mirol::ModelData_Assembly&) override { myPath.pop_back(); }

  // An unknown path throws with the list of recorded paths, which shows the right spelling when a
  // test fails. The reference lives only as long as the recorder.
  const Met& At (const std::string& thePath) const
  {
    const auto anIter = Elements.find (thePath);
    if (anIter == Elements.end()) {
      std::string aKnown;
      for (const auto& anEntry : Elements) {
        aKnown += "\n  " + anEntry.first;
      }
      throw std::runtime_error ("no element " + thePath + "; known:" + aKnown);
    }
    return anIter->second;
  }

private:
  void Record (const mirol::ModelData_SceneGraphElement& theElement, const std::string& theKind)
  {
    std::string aPath = myPath.empty() ? std::string() : myPath.back() + "/";
    // An unnamed element adds nothing after the slash, so an unnamed part below "Proj/W1" is found
    // at "Proj/W1/".
    aPath += Utf8 (theElement.Name());
    const std::string aBase = aPath;
    for (int i = 2; Elements.count (aPath) != 0; ++i) {
      aPath = aBase + "#" + std::to_string (i);
    }
    Elements[aPath] = Met {theElement, theKind, myTrsfs.empty() ? gp_Trsf() : myTrsfs.back()};
    // The path pushed includes any "#2", so the children of a second namesake are recorded below
    // "A/B#2" and don't mix with those of "A/B".
    myPath.push_back (aPath);
    // Parts have no VisitLeave to pop their path, so it is removed here. Instances and assemblies
    // keep theirs until they are left.
    if (theKind == "part") {
      myPath.pop_back();
    }
  }

  std::vector<std::string> myPath;
  // Grows with instances only, so it is shallower than myPath below an assembly.
  std::vector<gp_Trsf> myTrsfs;
};

inline PathRecorder Walk (const mirol::ModelData_Model& theModel)
{
  PathRecorder aRecorder;
  theModel.Accept (aRecorder);
  return aRecorder;
}

//! The volume of a B-rep body's shape, in mm^3.
inline double Volume (const TopoDS_Shape& theShape)
{
  GProp_GProps aProps;
  BRepGProp::VolumeProperties (theShape, aProps);
  // With the default unit density the mass is the volume. A wall of 2000 x 200 x 3000 mm gives
  // 1.2e9, and 1.1e9 once an opening 500 mm wide and 1000 mm high is cut through it.
  return aProps.Mass();
}

}

#endif
