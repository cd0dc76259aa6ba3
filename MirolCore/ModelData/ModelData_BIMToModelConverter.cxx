#include <ModelData_BIMToModelConverter.hxx>

#include <Base_ProgressScope.hxx>
#include <Base_ProgressStatus.hxx>
#include <ModelData_Assembly.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMGeometryElement.hxx>
#include <ModelData_BIMHost.hxx>
#include <ModelData_BIMMaterial.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_Box.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_Point.hxx>
#include <ModelData_PropertyTable.hxx>

#include <unordered_map>
#include <unordered_set>

namespace mirol {

namespace {

//! Appends every value it receives to a table, the name prefixed.
class FlatAppender : public ModelData_PropertyTable::Visitor
{
public:
  explicit FlatAppender (ModelData_PropertyTable& theTarget) : myTarget (theTarget) {}

  void SetPrefix (const Base_UTF16String& theTableName)
  {
    myPrefix = theTableName;
    if (!myPrefix.IsEmpty()) {
      myPrefix.Append (Base_UTF16String ("."));
    }
  }

  void operator() (const Base_UTF16String& theName, const ModelData_Box& theValue) override { myTarget.Add (Name (theName), theValue); }
  void operator() (const Base_UTF16String& theName, const ModelData_Point& theValue) override { myTarget.Add (Name (theName), theValue); }
  void operator() (const Base_UTF16String& theName, const Base_UTF16String& theValue) override { myTarget.Add (Name (theName), theValue); }
  void operator() (const Base_UTF16String& theName, ModelData_PropertyTable::TimeType theValue) override { myTarget.Add (Name (theName), theValue); }
  void operator() (const Base_UTF16String& theName, double theValue) override { myTarget.Add (Name (theName), theValue); }
  void operator() (const Base_UTF16String& theName, float theValue) override { myTarget.Add (Name (theName), theValue); }
  void operator() (const Base_UTF16String& theName, long long theValue) override { myTarget.Add (Name (theName), theValue); }
  void operator() (const Base_UTF16String& theName, int theValue) override { myTarget.Add (Name (theName), theValue); }

private:
  Base_UTF16String Name (const Base_UTF16String& theName) const { return myPrefix.IsEmpty() ? theName : myPrefix + theName; }

  ModelData_PropertyTable& myTarget;
  Base_UTF16String myPrefix;
};

class Converter
{
public:
  Converter (Base_ProgressStatus& theProgress, bool theWithProperties)
    : myProgress (theProgress), myWithProperties (theWithProperties)
  {
  }

  //! The assembly of theObject (made once per object), holding what it holds; a handle
  //! without object for an object that is neither a container nor a geometry element,
  //! and for a container met again inside itself.
  ModelData_Assembly AssemblyOf (const ModelData_BIMBaseObject& theObject)
  {
    const auto aKnown = myAssemblies.find (theObject.SharedImpl().get());
    if (aKnown != myAssemblies.end()) {
      return aKnown->second;
    }
    if (ModelData_BIMGeometryElement::CompareType (theObject)) {
      ModelData_Assembly anAssembly (theObject.Name());
      const ModelData_Model aGeometry = ModelData_BIMGeometryElement (theObject).Geometry();
      for (ModelData_Model::ElementIterator anIt (aGeometry); anIt.HasNext();) {
        const ModelData_SceneGraphElement aRoot = anIt.Next();
        anAssembly.AddInstance (aRoot, ModelData_Transformation(), aRoot.Name());
      }
      myAssemblies.emplace (theObject.SharedImpl().get(), anAssembly);
      return anAssembly;
    }
    const bool isHost = ModelData_BIMHost::CompareType (theObject);
    if (!isHost && !ModelData_BIMCompositeElement::CompareType (theObject)) {
      return ModelData_Assembly (ModelData_BaseObject());
    }
    if (!myPath.insert (theObject.SharedImpl().get()).second) {
      return ModelData_Assembly (ModelData_BaseObject());
    }
    ModelData_Assembly anAssembly (theObject.Name());
    myAssemblies.emplace (theObject.SharedImpl().get(), anAssembly);
    if (isHost) {
      for (ModelData_BIMHost::ObjectIterator anIt {ModelData_BIMHost (theObject)}; anIt.HasNext() && !Canceled();) {
        AddChild (anAssembly, anIt.Next());
      }
    } else {
      for (ModelData_BIMCompositeElement::ElementIterator anIt {ModelData_BIMCompositeElement (theObject)};
           anIt.HasNext() && !Canceled();) {
        AddChild (anAssembly, anIt.Next());
      }
    }
    myPath.erase (theObject.SharedImpl().get());
    return anAssembly;
  }

  //! The tables of theObject's library as one new table; a null table when they hold
  //! no entry or properties are not carried.
  ModelData_PropertyTable FlatTable (const ModelData_BIMBaseObject& theObject) const
  {
    ModelData_PropertyTable aTable;
    if (!myWithProperties) {
      return aTable;
    }
    FlatAppender anAppender (aTable);
    for (ModelData_BIMPropertyLibrary::PropertyTableIterator anIt (theObject.Properties()); anIt.HasNext();) {
      const ModelData_PropertyTable aSource = anIt.Next();
      if (aSource.SharedImpl()) {
        anAppender.SetPrefix (aSource.Name());
        aSource.Accept (anAppender);
      }
    }
    return aTable;
  }

  bool Canceled() const noexcept { return myProgress.WasCanceled(); }

private:
  void AddChild (ModelData_Assembly& theParent, const ModelData_BIMBaseObject& theChild)
  {
    const ModelData_Assembly anAssembly = AssemblyOf (theChild);
    if (!anAssembly.SharedImpl()) {
      return;
    }
    ModelData_Transformation aTransformation;
    ModelData_Appearance anAppearance;
    if (ModelData_BIMGeometryElement::CompareType (theChild)) {
      const ModelData_BIMGeometryElement anElement (theChild);
      aTransformation = anElement.Transformation();
      const ModelData_BIMMaterial aMaterial = anElement.Material();
      if (aMaterial.SharedImpl()) {
        anAppearance = aMaterial.Appearance();
      }
    }
    ModelData_Instance anInstance = theParent.AddInstance (anAssembly, aTransformation, theChild.Name());
    if (anAppearance.SharedImpl()) {
      anInstance.SetAppearance (anAppearance);
    }
    const ModelData_PropertyTable aTable = FlatTable (theChild);
    if (!aTable.IsNull()) {
      anInstance.AddProperties (aTable);
    }
  }

  Base_ProgressStatus& myProgress;
  bool myWithProperties;
  std::unordered_map<const void*, ModelData_Assembly> myAssemblies;
  std::unordered_set<const void*> myPath;
};

}

void ModelData_BIMToModelConverter::Convert (const ModelData_BIMModel& theSource, ModelData_Model& theTarget,
                                             Base_ProgressStatus& theProgress, bool theWithProperties)
{
  Base_ProgressScope aScope (theProgress);
  const ModelData_BIMSite aSite = theSource.Root();
  if (!aSite.SharedImpl() || theProgress.WasCanceled()) {
    return;
  }
  Converter aConverter (theProgress, theWithProperties);
  ModelData_Assembly aRoot = aConverter.AssemblyOf (aSite);
  const ModelData_PropertyTable aTable = aConverter.FlatTable (aSite);
  if (!aTable.IsNull()) {
    aRoot.AddProperties (aTable);
  }
  theTarget.AddRoot (aRoot);
}

}
