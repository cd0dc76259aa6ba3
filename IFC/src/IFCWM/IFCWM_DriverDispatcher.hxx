#ifndef IFCWM_DriverDispatcher_HeaderFile
#define IFCWM_DriverDispatcher_HeaderFile

#include <Base_String.hxx>
#include <IFCBase_Export.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCSchema_Enums.hxx>
#include <IFCSchema_Forward.hxx>
#include <IFCWM_EntityClasses.hxx>
#include <IFCWM_GeneratedWriters.hxx>
#include <P21Schema_BaseEntity.hxx>
#include <P21Schema_BaseSelect.hxx>
#include <P21WM_DriverDispatcher.hxx>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mirol {
namespace internal {

//! The writer of IFC4 files: writes one instance (keyword and attribute list, in the
//! attribute layout of IFC4) per Apply. Every VisitEnter answers false, so an Accept
//! writes exactly the one instance, never those it refers to. Classes that IFC4 does
//! not have are not written.
class MIROLIFC_EXPORT IFCWM_DriverDispatcher : public IFCBase_VoidEntityVisitor<0>, protected P21WM_DriverDispatcher
{
public:
  IFCWM_DriverDispatcher (Base_String* theOutput, const P21WM_FormatterContext* theContext, bool theComplete) noexcept
  : P21WM_DriverDispatcher (theOutput, theContext, theComplete), myValueOnly (false) {}

#define MIROL_IFCWM_DECLARE_ENTITY(N, I, S) bool VisitEnter (const IFCSchema_##N& theEntity) override;
#define MIROL_IFCWM_DECLARE_TYPED(N) bool VisitEnter (const IFCSchema_##N##Entity& theEntity) override;
  MIROL_IFC_ENTITY_CLASSES (MIROL_IFCWM_DECLARE_ENTITY)
  MIROL_IFC_TYPED_CLASSES (MIROL_IFCWM_DECLARE_TYPED)

  //! True for a typed value (IFCLABEL('x') and its kin), which is written inline.
  static bool IsTypedValue (const P21Schema_BaseEntity& theEntity) noexcept;

protected:
  // Value writers: each appends one value (or "$") and nothing else.
  void WriteValue (const Base_String& theValue);
  void WriteValue (double theValue);
  void WriteValue (std::int32_t theValue);
  void WriteValue (bool theValue);

  //! A reference: "#n", or "$" for an empty handle or an instance that is not written.
  //! Answers whether a reference was written.
  template <class T>
  bool WriteReference (const boost::intrusive_ptr<T>& theHandle)
  {
    return WriteEntity (theHandle.get());
  }
  //! A select: "#n", a typed value inline, or "$".
  bool WriteReference (const P21Schema_BaseSelect& theSelect) { return WriteSelected (theSelect.Entity().get()); }

  //! A list: "(", the elements separated by ",", ")". References to instances that are
  //! not written are left out. Answers the number of elements written.
  template <class T, class A>
  std::size_t WriteList (const std::vector<T, A>& theList)
  {
    myOutput->push_back ('(');
    const std::size_t aStart = myOutput->size();
    std::size_t aCount = 0;
    for (const T& anElement : theList) {
      if (WriteElement (anElement)) {
        myOutput->push_back (',');
        ++aCount;
      }
    }
    if (myOutput->size() > aStart) {
      myOutput->back() = ')';
    } else {
      myOutput->push_back (')');
    }
    return aCount;
  }

  //! The list of an optional attribute with lower bound theLower: as WriteList, but "$"
  //! when fewer elements than the bound are written (all of them references to instances
  //! that are not written, say): an empty or short aggregate would break the bound.
  template <class T, class A>
  void WriteOptionalList (const std::vector<T, A>& theList, std::size_t theLower)
  {
    const std::size_t aMark = myOutput->size();
    if (WriteList (theList) < theLower) {
      myOutput->resize (aMark);
      myOutput->push_back ('$');
    }
  }

  //! A logical where the target has a boolean: .T., .F.; U gives "$".
  void WriteLogicalAsBoolean (IFCSchema_IfcLogical theValue);

  //! A real held by a typed value in a select; "$" (answer false) for anything else.
  bool WriteSelectAsReal (const P21Schema_BaseSelect& theSelect);

  //! An enumeration value through the literal map of the target schema.
  void WriteMappedEnum (const IFCWM_EnumMapEntry* theMap, std::uint32_t theCount, std::uint32_t theValue,
                        std::size_t theKey, bool theMandatory, const char* theType, std::size_t theTypeLength);

  //! Logs, once per class and file, that a mandatory attribute was written as "$".
  static void NoteEmptyMandatory (int theClass, const char* theWhat, std::size_t theLength);
  //! Logs, once per type and file, that a typed value of a type the target lacks was left out.
  static void NoteValueNotInSchema (int theTyped, const char* theKeyword, std::size_t theLength);

  bool myValueOnly; //!< inside a select: only typed values are written

private:
  bool WriteEntity (const P21Schema_BaseEntity* theEntity);
  bool WriteSelected (const P21Schema_BaseEntity* theEntity);
  void AppendRank (std::uint64_t theRank);

  template <class T>
  bool WriteElement (const boost::intrusive_ptr<T>& theHandle)
  {
    const P21Schema_BaseEntity* anEntity = theHandle.get();
    if (anEntity == nullptr || anEntity->Rank() == 0) {
      return false;
    }
    AppendRank (anEntity->Rank());
    return true;
  }
  bool WriteElement (const P21Schema_BaseSelect& theSelect);
  template <class T, class A>
  bool WriteElement (const std::vector<T, A>& theList)
  {
    WriteList (theList);
    return true;
  }
  bool WriteElement (const Base_String& theValue) { WriteValue (theValue); return true; }
  bool WriteElement (double theValue) { WriteValue (theValue); return true; }
  bool WriteElement (std::int32_t theValue) { WriteValue (theValue); return true; }
  bool WriteElement (bool theValue) { WriteValue (theValue); return true; }
};

}
}

#endif
