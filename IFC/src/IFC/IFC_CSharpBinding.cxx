#include <IFC_Binding.hxx>
#include <IFC_CSharpBinding.hxx>

#include <exception>
#include <new>

using mirol::Base_Reader;
using mirol::Base_Writer;
using mirol::IFC_Reader;
using mirol::IFC_ReaderParameters;
using mirol::IFC_Writer;
using mirol::IFC_WriterParameters;
using mirol::internal::IFC_Binding;

namespace {

// Written by the registration calls, which the managed side makes once before any
// other call; read without locks afterwards.
IFC_CSharpExceptionCallback TheExceptionCallbacks[11] = {};
IFC_CSharpArgumentCallback TheArgumentCallbacks[3] = {};

constexpr int TheApplicationException = 0;
constexpr int TheOutOfMemoryException = 8;
constexpr int TheArgumentNullException = 1;

void RaiseException (int theIndex, const char* theMessage) noexcept
{
  if (IFC_CSharpExceptionCallback aCallback = TheExceptionCallbacks[theIndex]) {
    aCallback (theMessage);
  }
}

void RaiseArgumentNull (const char* theMessage) noexcept
{
  if (IFC_CSharpArgumentCallback aCallback = TheArgumentCallbacks[TheArgumentNullException]) {
    aCallback (theMessage, nullptr);
  }
}

// Runs an export that can throw; a C++ exception must not unwind into managed frames,
// so it becomes an exception callback and the export answers null.
template <class F>
void* Guarded (F theBody) noexcept
{
  try {
    return theBody();
  } catch (const std::bad_alloc& anError) {
    RaiseException (TheOutOfMemoryException, anError.what());
  } catch (const std::exception& anError) {
    RaiseException (TheApplicationException, anError.what());
  } catch (...) {
    RaiseException (TheApplicationException, "unknown C++ exception");
  }
  return nullptr;
}

}

extern "C" {

void SWIGRegisterExceptionCallbacks_MirolIFC (
  IFC_CSharpExceptionCallback theApplication, IFC_CSharpExceptionCallback theArithmetic,
  IFC_CSharpExceptionCallback theDivideByZero, IFC_CSharpExceptionCallback theIndexOutOfRange,
  IFC_CSharpExceptionCallback theInvalidCast, IFC_CSharpExceptionCallback theInvalidOperation,
  IFC_CSharpExceptionCallback theIO, IFC_CSharpExceptionCallback theNullReference,
  IFC_CSharpExceptionCallback theOutOfMemory, IFC_CSharpExceptionCallback theOverflow,
  IFC_CSharpExceptionCallback theSystem)
{
  const IFC_CSharpExceptionCallback aTable[11] = {theApplication, theArithmetic,    theDivideByZero, theIndexOutOfRange,
                                                  theInvalidCast, theInvalidOperation, theIO,        theNullReference,
                                                  theOutOfMemory, theOverflow,      theSystem};
  for (int i = 0; i < 11; ++i) {
    TheExceptionCallbacks[i] = aTable[i];
  }
}

void SWIGRegisterExceptionArgumentCallbacks_MirolIFC (IFC_CSharpArgumentCallback theArgument,
                                                      IFC_CSharpArgumentCallback theArgumentNull,
                                                      IFC_CSharpArgumentCallback theArgumentOutOfRange)
{
  TheArgumentCallbacks[0] = theArgument;
  TheArgumentCallbacks[1] = theArgumentNull;
  TheArgumentCallbacks[2] = theArgumentOutOfRange;
}

void SWIGRegisterStringCallback_MirolIFC (IFC_CSharpStringCallback) {}

// Reader parameters

void* CSharp_mirol_new_IFC_ReaderParameters()
{
  return Guarded ([] { return IFC_Binding::New<IFC_ReaderParameters>(); });
}

void CSharp_mirol_delete_IFC_ReaderParameters (void* theParameters)
{
  IFC_Binding::Delete<IFC_ReaderParameters> (theParameters);
}

unsigned int CSharp_mirol_IFC_ReaderParameters_IgnoreVirtualObjects (void* theParameters)
{
  return IFC_Binding::IgnoreVirtualObjects (theParameters) ? 1u : 0u;
}

void CSharp_mirol_IFC_ReaderParameters_SetIgnoreVirtualObjects (void* theParameters, unsigned int theValue)
{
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

void* CSharp_mirol_IFC_ReaderParameters_SWIGUpcast (void* theParameters)
{
  return IFC_Binding::Upcast (theParameters);
}

// Reader

void* CSharp_mirol_new_IFC_Reader()
{
  return Guarded ([] { return IFC_Binding::New<IFC_Reader>(); });
}

void CSharp_mirol_delete_IFC_Reader (void* theReader)
{
  IFC_Binding::Delete<Base_Reader> (theReader);
}

void* CSharp_mirol_IFC_Reader_Parameters (void* theReader)
{
  return Guarded ([theReader] { return IFC_Binding::Parameters<IFC_Reader> (theReader); });
}

void CSharp_mirol_IFC_Reader_SetParameters (void* theReader, void* theParameters)
{
  if (!IFC_Binding::SetParameters<IFC_Reader, IFC_ReaderParameters> (theReader, theParameters)) {
    RaiseArgumentNull (IFC_Binding::NullReaderParameters());
  }
}

void* CSharp_mirol_IFC_Reader_GlobalIdPropertyName()
{
  return Guarded ([] { return IFC_Binding::GlobalIdPropertyName(); });
}

void* CSharp_mirol_IFC_Reader_SWIGUpcast (void* theReader)
{
  return IFC_Binding::Upcast (theReader);
}

// Writer parameters

void* CSharp_mirol_new_IFC_WriterParameters()
{
  return Guarded ([] { return IFC_Binding::New<IFC_WriterParameters>(); });
}

void CSharp_mirol_delete_IFC_WriterParameters (void* theParameters)
{
  IFC_Binding::Delete<IFC_WriterParameters> (theParameters);
}

int CSharp_mirol_IFC_WriterParameters_Version__SWIG_0 (void* theParameters)
{
  return IFC_Binding::Version (theParameters);
}

void* CSharp_mirol_IFC_WriterParameters_SWIGUpcast (void* theParameters)
{
  return IFC_Binding::Upcast (theParameters);
}

// Writer

void* CSharp_mirol_new_IFC_Writer()
{
  return Guarded ([] { return IFC_Binding::New<IFC_Writer>(); });
}

void CSharp_mirol_delete_IFC_Writer (void* theWriter)
{
  IFC_Binding::Delete<Base_Writer> (theWriter);
}

void* CSharp_mirol_IFC_Writer_Parameters (void* theWriter)
{
  return Guarded ([theWriter] { return IFC_Binding::Parameters<IFC_Writer> (theWriter); });
}

void CSharp_mirol_IFC_Writer_SetParameters (void* theWriter, void* theParameters)
{
  if (!IFC_Binding::SetParameters<IFC_Writer, IFC_WriterParameters> (theWriter, theParameters)) {
    RaiseArgumentNull (IFC_Binding::NullWriterParameters());
  }
}

void* CSharp_mirol_IFC_Writer_SWIGUpcast (void* theWriter)
{
  return IFC_Binding::Upcast (theWriter);
}
}
