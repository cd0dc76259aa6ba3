#ifndef IFC_Binding_HeaderFile
#define IFC_Binding_HeaderFile

#include <Base_Memory.hxx>
#include <Base_UTF16String.hxx>
#include <IFC_Reader.hxx>
#include <IFC_ReaderParameters.hxx>
#include <IFC_Writer.hxx>
#include <IFC_WriterParameters.hxx>

#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace mirol {
namespace internal {

//! What the C# and the Java exports share: the heap objects they hand out (made with the
//! core allocator, owned by the caller) and the operations on them. Objects cross the
//! boundary as plain addresses; a null object answers a zero value and changes nothing.
class IFC_Binding
{
public:
  //! A new T in memory of the core allocator; std::bad_alloc when there is none, and
  //! an exception of T's constructor passes after the memory is returned.
  template <class T, class... Args>
  static T* New (Args&&... theArgs)
  {
    void* aMemory = mirol_malloc (sizeof (T));
    if (!aMemory) {
      throw std::bad_alloc();
    }
    try {
      return ::new (aMemory) T (std::forward<Args> (theArgs)...);
    } catch (...) {
      mirol_free (aMemory);
      throw;
    }
  }

  //! Destroys an object made by New through its type T (a base with a virtual
  //! destructor is enough) and returns its memory. Null is ignored.
  template <class T>
  static void Delete (void* theObject) noexcept
  {
    if (theObject) {
      T* anObject = static_cast<T*> (theObject);
      anObject->~T();
      mirol_free (theObject);
    }
  }

  //! The upcasts: every class handed out derives from its core base alone, at offset 0.
  static void* Upcast (void* theObject) noexcept { return theObject; }

  //! A new handle sharing the record of the object's parameters (a reader or a writer).
  template <class Owner>
  static auto* Parameters (void* theOwner)
  {
    using Handle = std::decay_t<decltype (static_cast<Owner*> (theOwner)->Parameters())>;
    return theOwner ? New<Handle> (static_cast<Owner*> (theOwner)->Parameters()) : nullptr;
  }

  //! Makes the owner (a reader or a writer) share the record of theParameters. A null
  //! theParameters changes nothing and is reported: theReportNull gets the message that
  //! names the parameters class (NullReaderParameters, NullWriterParameters).
  template <class Owner, class Handle, class Report>
  static void SetParameters (void* theOwner, const void* theParameters, Report theReportNull) noexcept
  {
    if (!theParameters) {
      theReportNull (std::is_same_v<Handle, IFC_ReaderParameters> ? NullReaderParameters() : NullWriterParameters());
    } else if (theOwner) {
      static_cast<Owner*> (theOwner)->SetParameters (*static_cast<const Handle*> (theParameters));
    }
  }

  static bool IgnoreVirtualObjects (const void* theParameters) noexcept
  {
    return theParameters && static_cast<const IFC_ReaderParameters*> (theParameters)->IgnoreVirtualObjects();
  }
  static void SetIgnoreVirtualObjects (void* theParameters, bool theValue) noexcept
  {
    if (theParameters) {
      static_cast<IFC_ReaderParameters*> (theParameters)->IgnoreVirtualObjects() = theValue;
    }
  }
  static bool ReadGlobalIds (const void* theParameters) noexcept
  {
    return theParameters && static_cast<const IFC_ReaderParameters*> (theParameters)->ReadGlobalIds();
  }
  static void SetReadGlobalIds (void* theParameters, bool theValue) noexcept
  {
    if (theParameters) {
      static_cast<IFC_ReaderParameters*> (theParameters)->ReadGlobalIds() = theValue;
    }
  }
  static std::int32_t Version (const void* theParameters) noexcept
  {
    return theParameters ? static_cast<std::int32_t> (static_cast<const IFC_WriterParameters*> (theParameters)->Version())
                         : 0;
  }

  //! A new copy of IFC_Reader::GlobalIdPropertyName().
  static Base_UTF16String* GlobalIdPropertyName() { return New<Base_UTF16String> (IFC_Reader::GlobalIdPropertyName()); }

  //! The messages of a null parameters argument of the SetParameters exports.
  static constexpr const char* NullReaderParameters() noexcept { return "mirol::IFC_ReaderParameters & is null"; }
  static constexpr const char* NullWriterParameters() noexcept { return "mirol::IFC_WriterParameters & is null"; }
};

}
}

#endif
