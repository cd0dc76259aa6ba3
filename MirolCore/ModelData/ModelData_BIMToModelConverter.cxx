/*
 * Turns a BIM object tree into assemblies and instances, starting from the model's site. Convert
 * makes one Converter per call, whose AssemblyOf walks the tree with an explicit stack: Start
 * either answers at once or pushes a frame for a container to fill, and AddChild hangs a finished
 * assembly into its parent. Assemblies are kept per source object, while a child's transformation,
 * appearance and properties go to its instance, so one assembly can be instanced several times.
 */
#include <ModelData_BIMToModelConverter.hxx>

#include <Base_ProgressScope.hxx>
#include <Base_ProgressStatus.hxx>
#include <ModelData_Assembly.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMBaseObjectImpl.hxx>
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
#include <utility>
#include <vector>

namespace mirol {

namespace {

//! Appends every value it receives to a table, the name prefixed.
class FlatAppender : public ModelData_PropertyTable::Visitor
{
public:
  explicit FlatAppender (ModelData_PropertyTable& theTarget) : myTarget (theTarget) {}

  // Must be called before each table is visited, since the appender is reused and would otherwise
  // keep the previous table's prefix. Table "Size" with entry "Width" gives "Size.Width"; a table
  // without a name leaves "Width" as it is.
  void SetPrefix (const Base_UTF16String& theTableName)
  {
    myPrefix = theTableName;
    if (!myPrefix.IsEmpty()) {
      myPrefix.Append (Base_UTF16String ("."));
    }
  }

  // One overload per value type, so that each value reaches the Add overload of its own type and
  // is not converted on the way.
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

  // Held by reference: the target table must outlive the appender.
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
  //! and for a container met again inside itself. The containers being filled wait on
  //! a stack of their own: the nesting of a model read from a file is not bounded.
  ModelData_Assembly AssemblyOf (const ModelData_BIMBaseObject& theObject)
  {
    ModelData_Assembly aResult {ModelData_BaseObject()};
    // A geometry element, or an object already converted, is answered here without the stack being
    // touched.
    if (Start (theObject, aResult)) {
      return aResult;
    }
    while (!myFrames.empty()) {
      Frame& aFrame = myFrames.back();
      // Works on the top frame only, so a nested container is filled completely before its parent
      // goes on, which keeps the children in order. For a site holding a storey with two walls,
      // the storey's frame is pushed, both walls are added to it, then the storey is added to the
      // site. After a cancel no further child is started, but the frames still unwind, so partly
      // filled assemblies reach their parents.
      if (!Canceled() && aFrame.Next < aFrame.Impl->NumberOfChildren()) {
        // Next moves on before Start is called, so that a parent resumes at the following child
        // once this one's frame is gone.
        const ModelData_BIMBaseObject aChild = aFrame.Impl->Child (aFrame.Next++);
        ModelData_Assembly aChildAssembly {ModelData_BaseObject()};
        if (Start (aChild, aChildAssembly)) {
          // Start may push a frame and so reallocate myFrames, which would leave aFrame dangling;
          // the parent is therefore fetched again. Start answered true, so nothing was pushed and
          // the top is still the parent.
          AddChild (myFrames.back().Assembly, aChild, aChildAssembly);
        }
        continue;
      }
      // Moved out first, because pop_back destroys the frame while its object and assembly are
      // still needed below.
      const Frame aFilled = std::move (aFrame);
      myFrames.pop_back();
      myPath.erase (aFilled.Impl);
      if (myFrames.empty()) {
        aResult = aFilled.Assembly;
      } else {
        AddChild (myFrames.back().Assembly, aFilled.Object, aFilled.Assembly);
      }
    }
    return aResult;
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
    // Tables are taken in library order, and entries of all of them end up in the one result. With
    // no entry added, aTable stays null, which is what the callers test before attaching it.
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
  //! A container whose assembly is being filled.
  struct Frame
  {
    ModelData_BIMBaseObject Object;
    // Not owning; Object in the same frame keeps it alive.
    const internal::ModelData_BIMBaseObjectImpl* Impl;
    ModelData_Assembly Assembly;
    std::size_t Next; //!< the child to convert next
  };

  //! True with theAssembly set when the assembly of theObject is known at once; false
  //! when theObject is a container to fill: its frame is then pushed.
  bool Start (const ModelData_BIMBaseObject& theObject, ModelData_Assembly& theAssembly)
  {
    // The implementation's address identifies the object, so two handles to the same object find
    // the same assembly.
    const auto* anImpl = static_cast<const internal::ModelData_BIMBaseObjectImpl*> (theObject.SharedImpl().get());
    const auto aKnown = myAssemblies.find (anImpl);
    if (aKnown != myAssemblies.end()) {
      theAssembly = aKnown->second;
      return true;
    }
    // A geometry element needs no frame, as its content comes from its geometry model rather than
    // from BIM children. Its roots get a default transformation here; the element's own one is
    // applied in AddChild.
    if (ModelData_BIMGeometryElement::CompareType (theObject)) {
      ModelData_Assembly anAssembly (theObject.Name());
      const ModelData_Model aGeometry = ModelData_BIMGeometryElement (theObject).Geometry();
      for (ModelData_Model::ElementIterator anIt (aGeometry); anIt.HasNext();) {
        const ModelData_SceneGraphElement aRoot = anIt.Next();
        anAssembly.AddInstance (aRoot, ModelData_Transformation(), aRoot.Name());
      }
      myAssemblies.emplace (anImpl, anAssembly);
      theAssembly = anAssembly;
      return true;
    }
    if ((!ModelData_BIMHost::CompareType (theObject) && !ModelData_BIMCompositeElement::CompareType (theObject))
        || !myPath.insert (anImpl).second) {
      theAssembly = ModelData_Assembly (ModelData_BaseObject());
      return true;
    }
    ModelData_Assembly anAssembly (theObject.Name());
    myAssemblies.emplace (anImpl, anAssembly);
    myFrames.push_back (Frame {theObject, anImpl, anAssembly, 0});
    return false;
  }

  //! Appends to theParent an instance of theAssembly, the assembly of theChild.
  void AddChild (ModelData_Assembly& theParent, const ModelData_BIMBaseObject& theChild,
                 const ModelData_Assembly& theAssembly)
  {
    const ModelData_Assembly& anAssembly = theAssembly;
    // A child without an assembly is left out of the parent altogether, its properties included.
    if (!anAssembly.SharedImpl()) {
      return;
    }
    ModelData_Transformation aTransformation;
    ModelData_Appearance anAppearance;
    // Only geometry elements are asked for a transformation and a material; a container's instance
    // keeps the default transformation and gets no appearance.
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
  // Keyed by raw address, so the source objects must stay alive as long as the converter.
  std::unordered_map<const void*, ModelData_Assembly> myAssemblies;
  std::unordered_set<const void*> myPath;
  // The last frame is the container being filled, and the one before it is its parent.
  std::vector<Frame> myFrames;
};

}

void ModelData_BIMToModelConverter::Convert (const ModelData_BIMModel& theSource, ModelData_Model& theTarget,
                                             Base_ProgressStatus& theProgress, bool theWithProperties)
{
  Base_ProgressScope aScope (theProgress);
  const ModelData_BIMSite aSite = theSource.Root();
  // Without a site, or when cancelled beforehand, theTarget is left without a new root.
  if (!aSite.SharedImpl() || theProgress.WasCanceled()) {
    return;
  }
  Converter aConverter (theProgress, theWithProperties);
  ModelData_Assembly aRoot = aConverter.AssemblyOf (aSite);
  // The site is nobody's child, so AddChild never sees it as one at this level; its properties are
  // attached to the root assembly here instead.
  const ModelData_PropertyTable aTable = aConverter.FlatTable (aSite);
  if (!aTable.IsNull()) {
    aRoot.AddProperties (aTable);
  }
  theTarget.AddRoot (aRoot);
}

}
