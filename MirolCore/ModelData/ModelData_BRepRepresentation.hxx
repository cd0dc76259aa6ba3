#ifndef ModelData_BRepRepresentation_HeaderFile
#define ModelData_BRepRepresentation_HeaderFile

#include <ModelData_Appearance.hxx>
#include <ModelData_BaseObject.hxx>
#include <ModelData_BodyList.hxx>
#include <ModelData_Layer.hxx>
#include <ModelData_Provider.hxx>
#include <ModelData_Shape.hxx>

#include <TopoDS_Shape.hxx>

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <vector>

namespace mirol {

namespace internal {
class Base_HandledObject;
class ModelData_BRepRepresentationImpl;
}

//! The boundary-representation geometry of a part: a list of bodies, each one shape, with
//! appearances of bodies and sub-shapes. Its content may come from providers that run
//! only when the bodies are first asked for (Get), or at once through
//! ModelData_BRepRepresentationImpl::FeedProviders. Copies share one representation.
//! A new representation is null until a provider or a body is added to it.
class MIROLCORE_EXPORT ModelData_BRepRepresentation : public ModelData_BaseObject
{
  MODELDATA_OBJECT_CLASS (ModelData_BRepRepresentation, ModelData_BaseObject)

  //! Supplies the bodies of a representation when they are first needed.
  using Provider = internal::ModelData_Provider<ModelData_BRepRepresentation>;

  //! A new, empty (null) representation.
  ModelData_BRepRepresentation();

  //! Adds a provider; it runs with the other pending providers on the next Get or
  //! FeedProviders. A null provider is ignored.
  void AddProvider (const std::shared_ptr<Provider>& theProvider);

  //! The bodies. First runs the pending providers, exactly once whatever the number of
  //! threads asking: one runs them, the others wait for it and then see its bodies.
  ModelData_BodyList Get() const;

  //! Appends one body holding theShape as given; answers its shape. A null shape adds
  //! nothing and answers a null shape.
  ModelData_Shape Add (const TopoDS_Shape& theShape);

  //! Sets the appearance of a body or a sub-shape (matched by TShape and location).
  void SetAppearance (const ModelData_Shape& theShape, const ModelData_Appearance& theAppearance);
  void SetAppearance (const TopoDS_Shape& theShape, const ModelData_Appearance& theAppearance);

  //! The appearance set on theShape, or a null appearance.
  ModelData_Appearance Appearance (const TopoDS_Shape& theShape) const;

  //! Records theSource (the object a body or sub-shape was made from; matched by TShape
  //! and location) for theShape; a null source removes the record.
  void SetSource (const TopoDS_Shape& theShape, const boost::intrusive_ptr<internal::Base_HandledObject>& theSource);
  //! The source recorded for theShape, or null.
  boost::intrusive_ptr<internal::Base_HandledObject> Source (const TopoDS_Shape& theShape) const;

  //! Puts theShape (a body or a sub-shape, matched by TShape and location) on theLayer,
  //! after the layers it is on; a layer it is on already and a handle without layer
  //! change nothing.
  void AddToLayer (const TopoDS_Shape& theShape, const ModelData_Layer& theLayer);
  //! The layers of theShape, in the order added.
  std::vector<ModelData_Layer> Layers (const TopoDS_Shape& theShape) const;

private:
  friend class internal::ModelData_BRepRepresentationImpl;

  internal::ModelData_BRepRepresentationImpl& Content() const;
};

}

#endif
