/*
 * Checks the default values of the reader and writer parameters and how their handles share data.
 * A parameters object is a handle on a record: default construction makes a new record, while
 * copying a handle or giving it to a reader or writer shares the existing one. The tests therefore
 * change a value through one handle and read it back through another.
 */
#include <IFC_Reader.hxx>
#include <IFC_ReaderParameters.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <IFC_Writer.hxx>
#include <IFC_WriterParameters.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <gtest/gtest.h>

namespace mirol {

TEST (IFC_ReaderParameters, DefaultsAndSeparateRecords)
{
  IFC_ReaderParameters aFirst, aSecond;
  EXPECT_TRUE (aFirst.IgnoreVirtualObjects());
  EXPECT_FALSE (aFirst.ReadGlobalIds());
  EXPECT_FALSE (aFirst.DelayedConversion());

  const internal::IFC_ReaderParametersImpl aRecord;
  EXPECT_TRUE (aRecord.IgnoreVirtualObjects());
  EXPECT_FALSE (aRecord.ReadGlobalIds());

  aFirst.ReadGlobalIds() = true;
  EXPECT_FALSE (aSecond.ReadGlobalIds());
  // Two default-constructed handles hold different records, which is why the change to aFirst did
  // not show in aSecond.
  EXPECT_NE (aFirst.Impl(), aSecond.Impl());
}

TEST (IFC_ReaderParameters, CopiesAndReadersShareTheRecord)
{
  IFC_ReaderParameters aParameters;
  const IFC_ReaderParameters aCopy = aParameters;
  IFC_Reader aReader;
  aReader.SetParameters (aParameters);
  IFC_Reader anotherReader;
  // Assigning through the returned reference makes this reader share the record of aCopy, just as
  // SetParameters() does for the other reader.
  anotherReader.Parameters() = aCopy;

  aParameters.ReadGlobalIds() = true;
  aParameters.IgnoreVirtualObjects() = false;
  EXPECT_TRUE (aCopy.ReadGlobalIds());
  EXPECT_TRUE (aReader.Parameters().ReadGlobalIds());
  EXPECT_FALSE (anotherReader.Parameters().IgnoreVirtualObjects());

  // And back: a change through the reader reaches the handle it was given.
  aReader.Parameters().DelayedConversion() = true;
  EXPECT_TRUE (aParameters.DelayedConversion());
  EXPECT_TRUE (anotherReader.Parameters().DelayedConversion());
}

TEST (IFC_WriterParameters, DefaultsAndSharing)
{
  IFC_WriterParameters aParameters;
  EXPECT_EQ (aParameters.Version(), IFC_WriterParameters::IFC2X3);
  EXPECT_TRUE (aParameters.WriteBRep());
  EXPECT_FALSE (aParameters.BRepSecondaryFlag());

  const internal::IFC_WriterParametersImpl aRecord;
  EXPECT_EQ (aRecord.Version(), IFC_WriterParameters::IFC2X3);
  EXPECT_TRUE (aRecord.WriteBRep());
  EXPECT_FALSE (aRecord.BRepSecondaryFlag());

  IFC_Writer aWriter;
  EXPECT_EQ (aWriter.Parameters().Version(), IFC_WriterParameters::IFC2X3);
  // The copy is taken by value but still refers to the writer's record, so a version set on it is
  // the one the writer reports.
  IFC_WriterParameters aCopy = aWriter.Parameters();
  aCopy.Version() = IFC_WriterParameters::IFC4;
  EXPECT_EQ (aWriter.Parameters().Version(), IFC_WriterParameters::IFC4);

  // Any 32-bit value is kept as it is.
  aCopy.Version() = static_cast<IFC_WriterParameters::VersionType> (7);
  EXPECT_EQ (static_cast<int> (aWriter.Parameters().Version()), 7);

  // From here the writer uses another record, and the value 7 set above stays behind in the old
  // one.
  aWriter.SetParameters (aParameters);
  EXPECT_EQ (aWriter.Parameters().Impl(), aParameters.Impl());
  EXPECT_NE (IFC_WriterParameters().Impl(), aParameters.Impl());
}

}
