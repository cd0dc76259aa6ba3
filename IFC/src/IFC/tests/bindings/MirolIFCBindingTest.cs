// Drives the module's C# exports as a C# application does: the exports are declared
// with DllImport, the three callback tables are registered before the first call, and
// an error reported through a callback is raised as a managed exception when the call
// returns. Prints one line per failed check and exits with 1 if any failed.
using System;
using System.Runtime.InteropServices;

namespace Mirol
{
  static class MirolIFCPINVOKE
  {
    const string Library = "MirolIFC";

    [UnmanagedFunctionPointer (CallingConvention.Cdecl)]
    public delegate void ExceptionCallback (string message);
    [UnmanagedFunctionPointer (CallingConvention.Cdecl)]
    public delegate void ArgumentCallback (string message, string paramName);
    [UnmanagedFunctionPointer (CallingConvention.Cdecl)]
    public delegate IntPtr StringCallback (string text);

    [DllImport (Library)] public static extern void SWIGRegisterExceptionCallbacks_MirolIFC (
      ExceptionCallback application, ExceptionCallback arithmetic, ExceptionCallback divideByZero,
      ExceptionCallback indexOutOfRange, ExceptionCallback invalidCast, ExceptionCallback invalidOperation,
      ExceptionCallback io, ExceptionCallback nullReference, ExceptionCallback outOfMemory,
      ExceptionCallback overflow, ExceptionCallback system);
    [DllImport (Library)] public static extern void SWIGRegisterExceptionArgumentCallbacks_MirolIFC (
      ArgumentCallback argument, ArgumentCallback argumentNull, ArgumentCallback argumentOutOfRange);
    [DllImport (Library)] public static extern void SWIGRegisterStringCallback_MirolIFC (StringCallback callback);

    [DllImport (Library)] public static extern IntPtr CSharp_mirol_new_IFC_ReaderParameters ();
    [DllImport (Library)] public static extern void CSharp_mirol_delete_IFC_ReaderParameters (IntPtr parameters);
    [DllImport (Library)] public static extern uint CSharp_mirol_IFC_ReaderParameters_IgnoreVirtualObjects (IntPtr parameters);
    [DllImport (Library)] public static extern void CSharp_mirol_IFC_ReaderParameters_SetIgnoreVirtualObjects (IntPtr parameters, uint value);
    [DllImport (Library)] public static extern uint CSharp_mirol_IFC_ReaderParameters_ReadGlobalIds (IntPtr parameters);
    [DllImport (Library)] public static extern void CSharp_mirol_IFC_ReaderParameters_SetReadGlobalIds (IntPtr parameters, uint value);
    [DllImport (Library)] public static extern IntPtr CSharp_mirol_IFC_ReaderParameters_SWIGUpcast (IntPtr parameters);

    [DllImport (Library)] public static extern IntPtr CSharp_mirol_new_IFC_Reader ();
    [DllImport (Library)] public static extern void CSharp_mirol_delete_IFC_Reader (IntPtr reader);
    [DllImport (Library)] public static extern IntPtr CSharp_mirol_IFC_Reader_Parameters (IntPtr reader);
    [DllImport (Library)] public static extern void CSharp_mirol_IFC_Reader_SetParameters (IntPtr reader, IntPtr parameters);
    [DllImport (Library)] public static extern IntPtr CSharp_mirol_IFC_Reader_GlobalIdPropertyName ();
    [DllImport (Library)] public static extern IntPtr CSharp_mirol_IFC_Reader_SWIGUpcast (IntPtr reader);

    [DllImport (Library)] public static extern IntPtr CSharp_mirol_new_IFC_WriterParameters ();
    [DllImport (Library)] public static extern void CSharp_mirol_delete_IFC_WriterParameters (IntPtr parameters);
    [DllImport (Library)] public static extern int CSharp_mirol_IFC_WriterParameters_Version__SWIG_0 (IntPtr parameters);
    [DllImport (Library)] public static extern IntPtr CSharp_mirol_IFC_WriterParameters_SWIGUpcast (IntPtr parameters);

    [DllImport (Library)] public static extern IntPtr CSharp_mirol_new_IFC_Writer ();
    [DllImport (Library)] public static extern void CSharp_mirol_delete_IFC_Writer (IntPtr writer);
    [DllImport (Library)] public static extern IntPtr CSharp_mirol_IFC_Writer_Parameters (IntPtr writer);
    [DllImport (Library)] public static extern void CSharp_mirol_IFC_Writer_SetParameters (IntPtr writer, IntPtr parameters);
    [DllImport (Library)] public static extern IntPtr CSharp_mirol_IFC_Writer_SWIGUpcast (IntPtr writer);

    // The error a callback reported during the running call; raised when the call returns.
    [ThreadStatic] static Exception pending;
    // Every argument-null report, to count them.
    public static int ArgumentNullCalls;
    public static string LastArgumentNullMessage;
    public static string LastArgumentNullParamName;

    // Held here so that the collector keeps the delegates the native side calls.
    static readonly ExceptionCallback[] exceptionCallbacks = new ExceptionCallback[11];
    static readonly ArgumentCallback[] argumentCallbacks = new ArgumentCallback[3];
    static readonly StringCallback stringCallback = text => IntPtr.Zero;

    static void SetPending (Exception error)
    {
      if (pending == null) {
        pending = error;
      }
    }

    // Registers the callbacks; called once, before any other export.
    public static void Register ()
    {
      exceptionCallbacks[0] = m => SetPending (new ApplicationException (m));
      exceptionCallbacks[1] = m => SetPending (new ArithmeticException (m));
      exceptionCallbacks[2] = m => SetPending (new DivideByZeroException (m));
      exceptionCallbacks[3] = m => SetPending (new IndexOutOfRangeException (m));
      exceptionCallbacks[4] = m => SetPending (new InvalidCastException (m));
      exceptionCallbacks[5] = m => SetPending (new InvalidOperationException (m));
      exceptionCallbacks[6] = m => SetPending (new System.IO.IOException (m));
      exceptionCallbacks[7] = m => SetPending (new NullReferenceException (m));
      exceptionCallbacks[8] = m => SetPending (new OutOfMemoryException (m));
      exceptionCallbacks[9] = m => SetPending (new OverflowException (m));
      exceptionCallbacks[10] = m => SetPending (new SystemException (m));
      argumentCallbacks[0] = (m, p) => SetPending (new ArgumentException (m, p));
      argumentCallbacks[1] = (m, p) => {
        ++ArgumentNullCalls;
        LastArgumentNullMessage = m;
        LastArgumentNullParamName = p;
        SetPending (new ArgumentNullException (p, m));
      };
      argumentCallbacks[2] = (m, p) => SetPending (new ArgumentOutOfRangeException (p, m));
      var e = exceptionCallbacks;
      SWIGRegisterExceptionCallbacks_MirolIFC (e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8], e[9], e[10]);
      var a = argumentCallbacks;
      SWIGRegisterExceptionArgumentCallbacks_MirolIFC (a[0], a[1], a[2]);
      SWIGRegisterStringCallback_MirolIFC (stringCallback);
    }

    // Raises the error reported during the call that just returned, if any.
    public static void RaisePending ()
    {
      Exception error = pending;
      pending = null;
      if (error != null) {
        throw error;
      }
    }
  }

  // The managed wrappers of the two SetParameters exports, as an application uses them.
  static class Mirol
  {
    public static void ReaderSetParameters (IntPtr reader, IntPtr parameters)
    {
      MirolIFCPINVOKE.CSharp_mirol_IFC_Reader_SetParameters (reader, parameters);
      MirolIFCPINVOKE.RaisePending ();
    }

    public static void WriterSetParameters (IntPtr writer, IntPtr parameters)
    {
      MirolIFCPINVOKE.CSharp_mirol_IFC_Writer_SetParameters (writer, parameters);
      MirolIFCPINVOKE.RaisePending ();
    }
  }

  static class MirolIFCBindingTest
  {
    static int failures = 0;

    static void Check (bool condition, string what)
    {
      if (!condition) {
        ++failures;
        Console.WriteLine ("FAILED: " + what);
      }
    }

    static void ReaderSetParametersWithNull ()
    {
      IntPtr reader = MirolIFCPINVOKE.CSharp_mirol_new_IFC_Reader ();
      IntPtr parameters = MirolIFCPINVOKE.CSharp_mirol_IFC_Reader_Parameters (reader);
      // Flags away from their defaults, so that a reset to a new record would show.
      MirolIFCPINVOKE.CSharp_mirol_IFC_ReaderParameters_SetIgnoreVirtualObjects (parameters, 0);
      MirolIFCPINVOKE.CSharp_mirol_IFC_ReaderParameters_SetReadGlobalIds (parameters, 1);

      int callsBefore = MirolIFCPINVOKE.ArgumentNullCalls;
      Exception raised = null;
      try {
        Mirol.ReaderSetParameters (reader, IntPtr.Zero);
      } catch (Exception error) {
        raised = error;
      }
      Check (MirolIFCPINVOKE.ArgumentNullCalls == callsBefore + 1, "argument callback 1 is called exactly once");
      Check (MirolIFCPINVOKE.LastArgumentNullMessage == "mirol::IFC_ReaderParameters & is null",
             "the reader's message, got " + MirolIFCPINVOKE.LastArgumentNullMessage);
      Check (MirolIFCPINVOKE.LastArgumentNullParamName == null, "no parameter name");
      Check (raised is ArgumentNullException && raised.Message.StartsWith ("mirol::IFC_ReaderParameters & is null"),
             "the managed side raises ArgumentNullException, got " + raised);

      IntPtr again = MirolIFCPINVOKE.CSharp_mirol_IFC_Reader_Parameters (reader);
      Check (MirolIFCPINVOKE.CSharp_mirol_IFC_ReaderParameters_IgnoreVirtualObjects (again) == 0 &&
             MirolIFCPINVOKE.CSharp_mirol_IFC_ReaderParameters_ReadGlobalIds (again) == 1,
             "the reader's flags stay as they were");

      // The writer's export reports its own message.
      IntPtr writer = MirolIFCPINVOKE.CSharp_mirol_new_IFC_Writer ();
      raised = null;
      try {
        Mirol.WriterSetParameters (writer, IntPtr.Zero);
      } catch (ArgumentNullException error) {
        raised = error;
      }
      Check (raised != null && MirolIFCPINVOKE.LastArgumentNullMessage == "mirol::IFC_WriterParameters & is null",
             "the writer's message, got " + MirolIFCPINVOKE.LastArgumentNullMessage);
      Check (MirolIFCPINVOKE.ArgumentNullCalls == callsBefore + 2, "one call for the writer");

      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_ReaderParameters (again);
      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_ReaderParameters (parameters);
      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_Reader (reader);
      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_Writer (writer);
    }

    static void ParametersSharesTheReadersRecord ()
    {
      IntPtr reader = MirolIFCPINVOKE.CSharp_mirol_new_IFC_Reader ();
      IntPtr parameters = MirolIFCPINVOKE.CSharp_mirol_IFC_Reader_Parameters (reader);
      Check (MirolIFCPINVOKE.CSharp_mirol_IFC_ReaderParameters_ReadGlobalIds (parameters) == 0, "ReadGlobalIds defaults to 0");
      MirolIFCPINVOKE.CSharp_mirol_IFC_ReaderParameters_SetReadGlobalIds (parameters, 5);
      Check (MirolIFCPINVOKE.CSharp_mirol_IFC_ReaderParameters_ReadGlobalIds (parameters) == 1, "SetReadGlobalIds(5) reads back as 1");

      // Releasing the returned handle leaves the reader's parameters in place.
      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_ReaderParameters (parameters);
      IntPtr second = MirolIFCPINVOKE.CSharp_mirol_IFC_Reader_Parameters (reader);
      Check (MirolIFCPINVOKE.CSharp_mirol_IFC_ReaderParameters_ReadGlobalIds (second) == 1, "the reader's flag is set and kept");
      Check (MirolIFCPINVOKE.CSharp_mirol_IFC_ReaderParameters_IgnoreVirtualObjects (second) == 1, "IgnoreVirtualObjects keeps its default");

      // A handle given with SetParameters is shared the other way too.
      IntPtr own = MirolIFCPINVOKE.CSharp_mirol_new_IFC_ReaderParameters ();
      Mirol.ReaderSetParameters (reader, own);
      MirolIFCPINVOKE.CSharp_mirol_IFC_ReaderParameters_SetIgnoreVirtualObjects (own, 0);
      IntPtr third = MirolIFCPINVOKE.CSharp_mirol_IFC_Reader_Parameters (reader);
      Check (MirolIFCPINVOKE.CSharp_mirol_IFC_ReaderParameters_IgnoreVirtualObjects (third) == 0 &&
             MirolIFCPINVOKE.CSharp_mirol_IFC_ReaderParameters_ReadGlobalIds (third) == 0,
             "after SetParameters the reader shares the given record");
      Check (MirolIFCPINVOKE.CSharp_mirol_IFC_ReaderParameters_ReadGlobalIds (second) == 1, "an older handle keeps the old record");

      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_ReaderParameters (third);
      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_ReaderParameters (second);
      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_ReaderParameters (own);
      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_ReaderParameters (IntPtr.Zero);
      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_Reader (reader);
      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_Reader (IntPtr.Zero);
    }

    static void UpcastsAndWriterParameters ()
    {
      IntPtr reader = MirolIFCPINVOKE.CSharp_mirol_new_IFC_Reader ();
      IntPtr readerParameters = MirolIFCPINVOKE.CSharp_mirol_new_IFC_ReaderParameters ();
      IntPtr writer = MirolIFCPINVOKE.CSharp_mirol_new_IFC_Writer ();
      IntPtr writerParameters = MirolIFCPINVOKE.CSharp_mirol_new_IFC_WriterParameters ();
      Check (reader != IntPtr.Zero && readerParameters != IntPtr.Zero && writer != IntPtr.Zero && writerParameters != IntPtr.Zero,
             "the new exports give addresses");
      Check (MirolIFCPINVOKE.CSharp_mirol_IFC_Reader_SWIGUpcast (reader) == reader, "the reader's upcast keeps the address");
      Check (MirolIFCPINVOKE.CSharp_mirol_IFC_ReaderParameters_SWIGUpcast (readerParameters) == readerParameters,
             "the reader parameters' upcast keeps the address");
      Check (MirolIFCPINVOKE.CSharp_mirol_IFC_Writer_SWIGUpcast (writer) == writer, "the writer's upcast keeps the address");
      Check (MirolIFCPINVOKE.CSharp_mirol_IFC_WriterParameters_SWIGUpcast (writerParameters) == writerParameters,
             "the writer parameters' upcast keeps the address");

      Check (MirolIFCPINVOKE.CSharp_mirol_IFC_WriterParameters_Version__SWIG_0 (writerParameters) == 0, "a new object answers Version 0");
      Mirol.WriterSetParameters (writer, writerParameters);
      IntPtr shared = MirolIFCPINVOKE.CSharp_mirol_IFC_Writer_Parameters (writer);
      Check (MirolIFCPINVOKE.CSharp_mirol_IFC_WriterParameters_Version__SWIG_0 (shared) == 0, "the writer's Version reads 0");

      IntPtr name = MirolIFCPINVOKE.CSharp_mirol_IFC_Reader_GlobalIdPropertyName ();
      Check (name != IntPtr.Zero, "GlobalIdPropertyName gives an address");

      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_WriterParameters (shared);
      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_WriterParameters (writerParameters);
      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_WriterParameters (IntPtr.Zero);
      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_Writer (writer);
      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_Writer (IntPtr.Zero);
      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_ReaderParameters (readerParameters);
      MirolIFCPINVOKE.CSharp_mirol_delete_IFC_Reader (reader);
    }

    static int Main ()
    {
      MirolIFCPINVOKE.Register ();
      ReaderSetParametersWithNull ();
      ParametersSharesTheReadersRecord ();
      UpcastsAndWriterParameters ();
      MirolIFCPINVOKE.RaisePending ();
      Console.WriteLine (failures == 0 ? "C# binding: all checks passed" : "C# binding: " + failures + " checks FAILED");
      return failures == 0 ? 0 : 1;
    }
  }
}
