#ifndef IFC_ReaderParametersImpl_HeaderFile
#define IFC_ReaderParametersImpl_HeaderFile

#include <Base_ReaderParametersImpl.hxx>
#include <Base_UTF16String.hxx>
#include <IFCBase_Export.hxx>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/version.hpp>

namespace mirol {
namespace internal {

//! The settings of one IFC read: the core's common reader settings and two IFC flags.
//! Shared by the parameter handles, the reader, the plug-in factory, the parser and the
//! converters. Plain fields: change them only while no read or transfer uses the record.
class MIROLIFC_EXPORT IFC_ReaderParametersImpl : public Base_ReaderParametersImpl
{
public:
  //! The defaults: IgnoreVirtualObjects on, ReadGlobalIds off, the core's own defaults.
  IFC_ReaderParametersImpl();
  IFC_ReaderParametersImpl (const IFC_ReaderParametersImpl&) = default;
  IFC_ReaderParametersImpl& operator= (const IFC_ReaderParametersImpl&) = default;
  ~IFC_ReaderParametersImpl() override;

  //! Kept, saved and exposed; no operation of the module consults it (default on).
  bool IgnoreVirtualObjects() const noexcept { return myIgnoreVirtualObjects; }
  bool& IgnoreVirtualObjects() noexcept { return myIgnoreVirtualObjects; }

  //! Gives every converted element a property holding its GlobalId (default off).
  bool ReadGlobalIds() const noexcept { return myReadGlobalIds; }
  bool& ReadGlobalIds() noexcept { return myReadGlobalIds; }

  //! The name of the property that holds an element's GlobalId (IFC_Reader::GlobalIdPropertyName).
  static const Base_UTF16String& GlobalIdPropertyName();

  //! The class name stored in front of saved parameters.
  static const char* SerializationName() noexcept { return "class mirol::internal::IFC_ReaderParametersImpl"; }

  //! The core's settings first, then the two flags, one byte each.
  template <class Archive>
  void serialize (Archive& theArchive, const unsigned int /*theVersion*/)
  {
    theArchive & boost::serialization::base_object<Base_ReaderParametersImpl> (*this);
    theArchive & boost::serialization::make_nvp ("myIgnoreVirtualObjects", myIgnoreVirtualObjects);
    theArchive & boost::serialization::make_nvp ("myReadGlobalIds", myReadGlobalIds);
  }

private:
  friend class boost::serialization::access;

  bool myIgnoreVirtualObjects;
  bool myReadGlobalIds;
};

}
}

BOOST_CLASS_VERSION (mirol::internal::IFC_ReaderParametersImpl, 0)

#endif
