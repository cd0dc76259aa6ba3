package mirol;

/**
 * The native methods of the IFC module (libMirolIFC). Load the library first:
 * {@code System.loadLibrary("MirolIFC")}.
 *
 * Objects cross as the addresses of native heap objects. The caller owns every
 * address that a {@code new_} method, a {@code Parameters} method or
 * {@code IFC_Reader_GlobalIdPropertyName} returns, and releases the first two
 * kinds with the matching {@code delete_} method; a delete of 0 is ignored.
 * Where a method takes an object, the address is followed by the Java object
 * that holds it, which the native side does not use (null is fine).
 */
public class MirolIFCJNI {
  public final static native long new_IFC_ReaderParameters();
  public final static native void delete_IFC_ReaderParameters(long theParameters);
  public final static native boolean IFC_ReaderParameters_IgnoreVirtualObjects(long theParameters, Object theHolder);
  public final static native void IFC_ReaderParameters_SetIgnoreVirtualObjects(long theParameters, Object theHolder, boolean theValue);
  public final static native boolean IFC_ReaderParameters_ReadGlobalIds(long theParameters, Object theHolder);
  public final static native void IFC_ReaderParameters_SetReadGlobalIds(long theParameters, Object theHolder, boolean theValue);
  /** The same address, as a Base_ReaderParameters. */
  public final static native long IFC_ReaderParameters_SWIGUpcast(long theParameters);

  public final static native long new_IFC_Reader();
  public final static native void delete_IFC_Reader(long theReader);
  /** A new parameters object sharing the reader's record. */
  public final static native long IFC_Reader_Parameters(long theReader, Object theHolder);
  /** Throws NullPointerException when theParameters is 0; the reader is then unchanged. */
  public final static native void IFC_Reader_SetParameters(long theReader, Object theHolder, long theParameters, Object theParametersHolder);
  /** A new Base_UTF16String holding "MIROL_IFC_GLOBAL_ID". */
  public final static native long IFC_Reader_GlobalIdPropertyName();
  /** The same address, as a Base_Reader. */
  public final static native long IFC_Reader_SWIGUpcast(long theReader);

  public final static native long new_IFC_WriterParameters();
  public final static native void delete_IFC_WriterParameters(long theParameters);
  /** 0 for IFC2X3, 1 for IFC4. */
  public final static native int IFC_WriterParameters_Version__SWIG_0(long theParameters, Object theHolder);
  /** The same address, as a Base_WriterParameters. */
  public final static native long IFC_WriterParameters_SWIGUpcast(long theParameters);

  public final static native long new_IFC_Writer();
  public final static native void delete_IFC_Writer(long theWriter);
  /** A new parameters object sharing the writer's record. */
  public final static native long IFC_Writer_Parameters(long theWriter, Object theHolder);
  /** Throws NullPointerException when theParameters is 0; the writer is then unchanged. */
  public final static native void IFC_Writer_SetParameters(long theWriter, Object theHolder, long theParameters, Object theParametersHolder);
  /** The same address, as a Base_Writer. */
  public final static native long IFC_Writer_SWIGUpcast(long theWriter);
}
