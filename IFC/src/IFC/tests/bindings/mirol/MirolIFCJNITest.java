package mirol;

/**
 * Drives the module's JNI functions through the class mirol.MirolIFCJNI, as a Java
 * application does. Prints one line per failed check and exits with 1 if any failed.
 */
public class MirolIFCJNITest {
  /** The text of a Base_UTF16String the module handed out (from the test helper library). */
  private static native String text(long theString);
  /** Releases such a string. */
  private static native void deleteText(long theString);

  private static int failures = 0;

  private static void check(boolean theCondition, String theWhat) {
    if (!theCondition) {
      ++failures;
      System.out.println("FAILED: " + theWhat);
    }
  }

  private static void writerSetParametersWithNull() {
    long aWriter = MirolIFCJNI.new_IFC_Writer();
    check(aWriter != 0, "new_IFC_Writer gives an address");
    long aBefore = MirolIFCJNI.IFC_Writer_Parameters(aWriter, null);
    Throwable aThrown = null;
    try {
      MirolIFCJNI.IFC_Writer_SetParameters(aWriter, null, 0, null);
    } catch (Throwable anError) {
      aThrown = anError;
    }
    check(aThrown instanceof NullPointerException, "SetParameters(0) on the writer throws NullPointerException, got " + aThrown);
    check(aThrown != null && "mirol::IFC_WriterParameters & is null".equals(aThrown.getMessage()),
          "the writer's message, got " + (aThrown == null ? null : aThrown.getMessage()));

    // The writer kept its record: a handle taken before still shares it, and Version reads 0.
    long anAfter = MirolIFCJNI.IFC_Writer_Parameters(aWriter, null);
    check(MirolIFCJNI.IFC_WriterParameters_Version__SWIG_0(anAfter, null) == 0, "the writer's Version still reads 0");

    // The same through the reader, with its own message.
    long aReader = MirolIFCJNI.new_IFC_Reader();
    aThrown = null;
    try {
      MirolIFCJNI.IFC_Reader_SetParameters(aReader, null, 0, null);
    } catch (Throwable anError) {
      aThrown = anError;
    }
    check(aThrown instanceof NullPointerException && "mirol::IFC_ReaderParameters & is null".equals(aThrown.getMessage()),
          "SetParameters(0) on the reader throws NullPointerException with the reader's message, got " + aThrown);

    MirolIFCJNI.delete_IFC_ReaderParameters(0);
    MirolIFCJNI.delete_IFC_Reader(aReader);
    MirolIFCJNI.delete_IFC_WriterParameters(anAfter);
    MirolIFCJNI.delete_IFC_WriterParameters(aBefore);
    MirolIFCJNI.delete_IFC_Writer(aWriter);
  }

  private static void readerParametersAreShared() {
    long aParameters = MirolIFCJNI.new_IFC_ReaderParameters();
    check(MirolIFCJNI.IFC_ReaderParameters_IgnoreVirtualObjects(aParameters, null), "IgnoreVirtualObjects defaults to true");
    check(!MirolIFCJNI.IFC_ReaderParameters_ReadGlobalIds(aParameters, null), "ReadGlobalIds defaults to false");

    // A reader given the parameters, and a second handle taken from the reader, share one record.
    long aReader = MirolIFCJNI.new_IFC_Reader();
    MirolIFCJNI.IFC_Reader_SetParameters(aReader, null, aParameters, null);
    long aSecond = MirolIFCJNI.IFC_Reader_Parameters(aReader, null);
    check(aSecond != 0 && aSecond != aParameters, "IFC_Reader_Parameters gives a new handle");
    MirolIFCJNI.IFC_ReaderParameters_SetIgnoreVirtualObjects(aParameters, null, false);
    check(!MirolIFCJNI.IFC_ReaderParameters_IgnoreVirtualObjects(aSecond, null), "SetIgnoreVirtualObjects(false) is seen through a second handle");
    MirolIFCJNI.IFC_ReaderParameters_SetReadGlobalIds(aSecond, null, true);
    check(MirolIFCJNI.IFC_ReaderParameters_ReadGlobalIds(aParameters, null), "SetReadGlobalIds(true) is seen through the first handle");

    // Releasing the given handle leaves the reader's record in place.
    MirolIFCJNI.delete_IFC_ReaderParameters(aParameters);
    check(MirolIFCJNI.IFC_ReaderParameters_ReadGlobalIds(aSecond, null), "the record outlives a released handle");

    check(MirolIFCJNI.IFC_Reader_SWIGUpcast(aReader) == aReader, "the reader's upcast keeps the address");
    check(MirolIFCJNI.IFC_ReaderParameters_SWIGUpcast(aSecond) == aSecond, "the parameters' upcast keeps the address");
    MirolIFCJNI.delete_IFC_ReaderParameters(aSecond);
    MirolIFCJNI.delete_IFC_Reader(aReader);
    MirolIFCJNI.delete_IFC_Reader(0);
  }

  private static void writerParameters() {
    long aParameters = MirolIFCJNI.new_IFC_WriterParameters();
    check(aParameters != 0, "new_IFC_WriterParameters gives an address");
    check(MirolIFCJNI.IFC_WriterParameters_Version__SWIG_0(aParameters, null) == 0, "a new writer parameters object answers Version 0");
    check(MirolIFCJNI.IFC_WriterParameters_SWIGUpcast(aParameters) == aParameters, "the writer parameters' upcast keeps the address");
    long aWriter = MirolIFCJNI.new_IFC_Writer();
    MirolIFCJNI.IFC_Writer_SetParameters(aWriter, null, aParameters, null);
    check(MirolIFCJNI.IFC_Writer_SWIGUpcast(aWriter) == aWriter, "the writer's upcast keeps the address");
    MirolIFCJNI.delete_IFC_WriterParameters(aParameters);
    MirolIFCJNI.delete_IFC_WriterParameters(0);
    MirolIFCJNI.delete_IFC_Writer(aWriter);
    MirolIFCJNI.delete_IFC_Writer(0);
  }

  private static void globalIdPropertyName() {
    long aFirst = MirolIFCJNI.IFC_Reader_GlobalIdPropertyName();
    long aSecond = MirolIFCJNI.IFC_Reader_GlobalIdPropertyName();
    check(aFirst != 0 && aSecond != 0 && aFirst != aSecond, "each call gives a string of its own");
    check("MIROL_IFC_GLOBAL_ID".equals(text(aFirst)), "the property name reads MIROL_IFC_GLOBAL_ID, got " + text(aFirst));
    deleteText(aFirst);
    deleteText(aSecond);
  }

  public static void main(String[] theArgs) {
    System.loadLibrary("MirolIFC");
    System.loadLibrary("MirolIFCJNITestHelper");
    writerSetParametersWithNull();
    readerParametersAreShared();
    writerParameters();
    globalIdPropertyName();
    System.out.println(failures == 0 ? "Java binding: all checks passed" : "Java binding: " + failures + " checks FAILED");
    System.exit(failures == 0 ? 0 : 1);
  }
}
