/*
 * Implements the C entry points that managed code calls to create, configure and destroy readers,
 * writers and their parameters. Calls forward to IFC_Binding, which does the null checks and the
 * casts. Exports that can allocate run inside Guarded, which turns a C++ exception into a call
 * through the exception table and a null result. A null parameters argument goes through the
 * argument table instead. Both tables are process-wide and start out empty, so the registration
 * calls must come first for errors to be seen.
 */
#include <IFC_Binding.hxx>
#include <IFC_CSharpBinding.hxx>

#include <exception>
#include <new>

using mirol::internal::IFC_Binding;

namespace {

// Written by the registration calls, which the managed side makes once before any
// other call; read without locks afterwards.
IFC_CSharpExceptionCallback TheExceptionCallbacks[11] = {};
// Slots follow the parameter order of the argument registration call: 0 argument, 1 argument null,
// 2 argument out of range. This code raises slot 1 only.
IFC_CSharpArgumentCallback TheArgumentCallbacks[3] = {};

// Slots of TheExceptionCallbacks, equal to the zero-based positions in the registration call:
// theApplication comes first, hence 0, and theOutOfMemory ninth, hence 8.
constexpr int TheApplicationException = 0;
constexpr int TheOutOfMemoryException = 8;
// A slot of TheArgumentCallbacks, not of the exception table.
constexpr int TheArgumentNullException = 1;

// The index is not range-checked and must lie in 0 to 10.
void RaiseException (int theIndex, const char* theMessage) noexcept
{
  // With no callback registered the error is dropped, and the caller sees only the null result.
  if (IFC_CSharpExceptionCallback aCallback = TheExceptionCallbacks[theIndex]) {
    aCallback (theMessage);
  }
}

// Handed to IFC_Binding::SetParameters as its reporter. That function tests the parameters before
// the owner, so a call with both null still reports.
void RaiseArgumentNull (const char* theMessage) noexcept
{
  if (IFC_CSharpArgumentCallback aCallback = TheArgumentCallbacks[TheArgumentNullException]) {
    // The parameter name is passed as null; the message already names the parameters class.
    aCallback (theMessage, nullptr);
  }
}

// Runs an export that can throw; a C++ exception must not unwind into managed frames,
// so it becomes an exception callback and the export answers null.
template <class F>
void* Guarded (F theBody) noexcept
{
  // The order of the handlers matters: std::bad_alloc derives from std::exception, so placed
  // second it would be reported in slot 0 instead of slot 8.
  try {
    return theBody();
  } catch (const std::bad_alloc& anError) {
    RaiseException (TheOutOfMemoryException, anError.what());
  } catch (const std::exception& anError) {
    RaiseException (TheApplicationException, anError.what());
  } catch (...) {
    RaiseException (TheApplicationException, "unknown C++ exception");
  }
  // Reached only after a handler has run. Null alone does not prove a failure: a Parameters export
  // with a null owner also answers null, without any callback.
  return nullptr;
}

}

extern "C" {

// A later call replaces all eleven callbacks, and a null argument empties its slot.
void SWIGRegisterExceptionCallbacks_MirolIFC (
  IFC_CSharpExceptionCallback theApplication, IFC_CSharpExceptionCallback theArithmetic,
  IFC_CSharpExceptionCallback theDivideByZero, IFC_CSharpExceptionCallback theIndexOutOfRange,
  IFC_CSharpExceptionCallback theInvalidCast, IFC_CSharpExceptionCallback theInvalidOperation,
  IFC_CSharpExceptionCallback theIO, IFC_CSharpExceptionCallback theNullReference,
  IFC_CSharpExceptionCallback theOutOfMemory, IFC_CSharpExceptionCallback theOverflow,
  IFC_CSharpExceptionCallback theSystem)
{
  // The position in this array is the slot number that RaiseException uses, so reordering it would
  // send errors to the wrong managed exception. It must stay in step with the constants above.
  const IFC_CSharpExceptionCallback aTable[11] = {theApplication, theArithmetic,    theDivideByZero, theIndexOutOfRange,
                                                  theInvalidCast, theInvalidOperation, theIO,        theNullReference,
                                                  theOutOfMemory, theOverflow,      theSystem};
  for (int i = 0; i < 11; ++i) {
    TheExceptionCallbacks[i] = aTable[i];
  }
}

// The assignments fix the slot numbers; theArgumentNull has to stay at 1 to match
// TheArgumentNullException.
void SWIGRegisterExceptionArgumentCallbacks_MirolIFC (IFC_CSharpArgumentCallback theArgument,
                                                      IFC_CSharpArgumentCallback theArgumentNull,
                                                      IFC_CSharpArgumentCallback theArgumentOutOfRange)
{
  TheArgumentCallbacks[0] = theArgument;
  TheArgumentCallbacks[1] = theArgumentNull;
  TheArgumentCallbacks[2] = theArgumentOutOfRange;
}

void SWIGRegisterStringCallback_MirolIFC (IFC_CSharpStringCallback) {}

// The three exports of every class handed out: new (its default constructor), delete
// (through Base, its core base or itself) and the upcast; Name is the class's name in the
// export names.
#define MIROL_CSHARP_CLASS(Name, Class, Base)                                                      \
  void* CSharp_mirol_new_##Name()                                                                  \
  {                                                                                                \
    return Guarded ([] { return IFC_Binding::New<Class>(); });                                     \
  }                                                                                                \
  void CSharp_mirol_delete_##Name (void* theObject)                                                \
  {                                                                                                \
    IFC_Binding::Delete<Base> (theObject);                                                         \
  }                                                                                                \
  void* CSharp_mirol_##Name##_SWIGUpcast (void* theObject)                                         \
  {                                                                                                \
    return IFC_Binding::Upcast (theObject);                                                        \
  }

// The parameters exports of the reader and the writer: a new handle sharing the record,
// and sharing the record of a handle (a null one raises argument callback 1).
#define MIROL_CSHARP_PARAMETERS(Name, Owner, Handle)                                               \
  void* CSharp_mirol_##Name##_Parameters (void* theOwner)                                          \
  {                                                                                                \
    return Guarded ([theOwner] { return IFC_Binding::Parameters<Owner> (theOwner); });             \
  }                                                                                                \
  void CSharp_mirol_##Name##_SetParameters (void* theOwner, void* theParameters)                   \
  {                                                                                                \
    IFC_Binding::SetParameters<Owner, Handle> (theOwner, theParameters, RaiseArgumentNull);        \
  }

// For example, the IFC_Reader line defines CSharp_mirol_new_IFC_Reader,
// CSharp_mirol_delete_IFC_Reader and CSharp_mirol_IFC_Reader_SWIGUpcast. Readers and writers are
// deleted through their core base, which therefore needs a virtual destructor and must share the
// object's address.
MIROL_CSHARP_CLASS (IFC_ReaderParameters, mirol::IFC_ReaderParameters, mirol::IFC_ReaderParameters)
MIROL_CSHARP_CLASS (IFC_Reader, mirol::IFC_Reader, mirol::Base_Reader)
MIROL_CSHARP_CLASS (IFC_WriterParameters, mirol::IFC_WriterParameters, mirol::IFC_WriterParameters)
MIROL_CSHARP_CLASS (IFC_Writer, mirol::IFC_Writer, mirol::Base_Writer)

MIROL_CSHARP_PARAMETERS (IFC_Reader, mirol::IFC_Reader, mirol::IFC_ReaderParameters)
MIROL_CSHARP_PARAMETERS (IFC_Writer, mirol::IFC_Writer, mirol::IFC_WriterParameters)

// Reader parameters

unsigned int CSharp_mirol_IFC_ReaderParameters_IgnoreVirtualObjects (void* theParameters)
{
  // A null handle gives 0, which the caller cannot tell from a flag that is off.
  return IFC_Binding::IgnoreVirtualObjects (theParameters) ? 1u : 0u;
}

void CSharp_mirol_IFC_ReaderParameters_SetIgnoreVirtualObjects (void* theParameters, unsigned int theValue)
{
  // Any nonzero value switches the flag on, so 2 stores true just as 1 does.
  IFC_Binding::SetIgnoreVirtualObjects (theParameters, theValue != 0);
}

unsigned int CSharp_mirol_IFC_ReaderParameters_ReadGlobalIds (void* theParameters)
{
  return IFC_Binding::ReadGlobalIds (theParameters) ? 1u : 0u;
}

void CSharp_mirol_IFC_ReaderParameters_SetReadGlobalIds (void* theParameters, unsigned int theValue)
{
  IFC_Binding::SetReadGlobalIds (theParameters, theValue != 0);
}

// Reader

void* CSharp_mirol_IFC_Reader_GlobalIdPropertyName()
{
  // Each call allocates a separate string that the caller owns, so it needs the guard although it
  // takes no object.
  return Guarded ([] { return IFC_Binding::GlobalIdPropertyName(); });
}

// Writer parameters

int CSharp_mirol_IFC_WriterParameters_Version__SWIG_0 (void* theParameters)
{
  return IFC_Binding::Version (theParameters);
}
}
