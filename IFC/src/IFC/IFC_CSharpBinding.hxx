#ifndef IFC_CSharpBinding_HeaderFile
#define IFC_CSharpBinding_HeaderFile

#include <IFCBase_Export.hxx>

//! The exports through which C# programs use the module's readers, writers and their
//! parameters. Objects are addresses of heap objects that the caller owns; flags and
//! values are 32-bit unsigned integers. Errors reach the caller through the callbacks
//! it registers before its first call:
//! - argument callback 1 (message, parameter name): a null parameters argument of a
//!   SetParameters export;
//! - exception callback 8 (message): memory exhausted in an export that makes an object;
//! - exception callback 0 (message): any other failure of such an export (the module's
//!   start-up among them).
//! An export that reported a failure returns null or 0.
extern "C" {

typedef void (*IFC_CSharpExceptionCallback) (const char* theMessage);
typedef void (*IFC_CSharpArgumentCallback) (const char* theMessage, const char* theParameterName);
typedef char* (*IFC_CSharpStringCallback) (const char* theText);

MIROLIFC_EXPORT void SWIGRegisterExceptionCallbacks_MirolIFC (
  IFC_CSharpExceptionCallback theApplication, IFC_CSharpExceptionCallback theArithmetic,
  IFC_CSharpExceptionCallback theDivideByZero, IFC_CSharpExceptionCallback theIndexOutOfRange,
  IFC_CSharpExceptionCallback theInvalidCast, IFC_CSharpExceptionCallback theInvalidOperation,
  IFC_CSharpExceptionCallback theIO, IFC_CSharpExceptionCallback theNullReference,
  IFC_CSharpExceptionCallback theOutOfMemory, IFC_CSharpExceptionCallback theOverflow,
  IFC_CSharpExceptionCallback theSystem);
MIROLIFC_EXPORT void SWIGRegisterExceptionArgumentCallbacks_MirolIFC (IFC_CSharpArgumentCallback theArgument,
                                                                     IFC_CSharpArgumentCallback theArgumentNull,
                                                                     IFC_CSharpArgumentCallback theArgumentOutOfRange);
//! Accepted and ignored: no export returns managed strings.
MIROLIFC_EXPORT void SWIGRegisterStringCallback_MirolIFC (IFC_CSharpStringCallback theCallback);

MIROLIFC_EXPORT void* CSharp_mirol_new_IFC_ReaderParameters();
MIROLIFC_EXPORT void CSharp_mirol_delete_IFC_ReaderParameters (void* theParameters);
MIROLIFC_EXPORT unsigned int CSharp_mirol_IFC_ReaderParameters_IgnoreVirtualObjects (void* theParameters);
MIROLIFC_EXPORT void CSharp_mirol_IFC_ReaderParameters_SetIgnoreVirtualObjects (void* theParameters, unsigned int theValue);
MIROLIFC_EXPORT unsigned int CSharp_mirol_IFC_ReaderParameters_ReadGlobalIds (void* theParameters);
MIROLIFC_EXPORT void CSharp_mirol_IFC_ReaderParameters_SetReadGlobalIds (void* theParameters, unsigned int theValue);
MIROLIFC_EXPORT void* CSharp_mirol_IFC_ReaderParameters_SWIGUpcast (void* theParameters);

MIROLIFC_EXPORT void* CSharp_mirol_new_IFC_Reader();
MIROLIFC_EXPORT void CSharp_mirol_delete_IFC_Reader (void* theReader);
MIROLIFC_EXPORT void* CSharp_mirol_IFC_Reader_Parameters (void* theReader);
MIROLIFC_EXPORT void CSharp_mirol_IFC_Reader_SetParameters (void* theReader, void* theParameters);
MIROLIFC_EXPORT void* CSharp_mirol_IFC_Reader_GlobalIdPropertyName();
MIROLIFC_EXPORT void* CSharp_mirol_IFC_Reader_SWIGUpcast (void* theReader);

MIROLIFC_EXPORT void* CSharp_mirol_new_IFC_WriterParameters();
MIROLIFC_EXPORT void CSharp_mirol_delete_IFC_WriterParameters (void* theParameters);
MIROLIFC_EXPORT int CSharp_mirol_IFC_WriterParameters_Version__SWIG_0 (void* theParameters);
MIROLIFC_EXPORT void* CSharp_mirol_IFC_WriterParameters_SWIGUpcast (void* theParameters);

MIROLIFC_EXPORT void* CSharp_mirol_new_IFC_Writer();
MIROLIFC_EXPORT void CSharp_mirol_delete_IFC_Writer (void* theWriter);
MIROLIFC_EXPORT void* CSharp_mirol_IFC_Writer_Parameters (void* theWriter);
MIROLIFC_EXPORT void CSharp_mirol_IFC_Writer_SetParameters (void* theWriter, void* theParameters);
MIROLIFC_EXPORT void* CSharp_mirol_IFC_Writer_SWIGUpcast (void* theWriter);
}

#endif
