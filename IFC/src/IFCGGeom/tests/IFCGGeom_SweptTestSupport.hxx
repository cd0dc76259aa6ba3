#ifndef IFCGGeom_SweptTestSupport_HeaderFile
#define IFCGGeom_SweptTestSupport_HeaderFile

// Pasting fixture entities through a fresh generator, for the curve, profile and swept
// solid tests.

#include "IFCGGeom_TestData.hxx"

#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_Paste.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Base_GeneratorV2.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TCollection_AsciiString.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include <memory>
#include <string>
#include <vector>

namespace mirol {
namespace internal {

//! A model read from DATA records and a generator with the given coefficients.
struct SweptFixture
{
  SweptFixture (const std::string& theData, double theUnitCoef = 1.0, double theAngleCoef = 1.0,
                const std::string& theSchema = "IFC4")
  : Model (IFCGGeom_ReadData (theSchema, theData)),
    Generator (IFCG_GeneratorHelper::Create (Base_UTF16String(), std::make_shared<IFC_ReaderParametersImpl>(),
                                             nullptr, 1e-7, theUnitCoef, theAngleCoef))
  {
  }

  boost::intrusive_ptr<Base_HandledObject> Entity (std::uint64_t theRank) const
  {
    const auto anEntry = Model->Entities().find (theRank);
    return anEntry == Model->Entities().end() ? nullptr : anEntry->Entity;
  }

  //! The result of pasting the entity #theRank, null on failure.
  Handle (Standard_Transient) Paste (std::uint64_t theRank) const
  {
    Handle (Standard_Transient) aResult;
    PasteEntity (*Generator, Entity (theRank), aResult);
    return aResult;
  }

  //! The failure texts attached to #theRank.
  std::vector<std::string> Failures (std::uint64_t theRank) const
  {
    std::vector<std::string> aTexts;
    const auto anEntity = Entity (theRank);
    for (const Base_GeneratorV2::Message& aMessage : Generator->Messages()) {
      if (aMessage.Source == anEntity && aMessage.Gravity == Message_Fail) {
        aTexts.push_back (TCollection_AsciiString (aMessage.Text).ToCString());
      }
    }
    return aTexts;
  }

  std::shared_ptr<IFCBase_Model> Model;
  boost::shared_ptr<Base_GeneratorV2> Generator;
};

//! Checks that theShape is one valid solid of the given volume (relative 1e-6) and box
//! (xmin, ymin, zmin, xmax, ymax, zmax; within 1e-6 of the box's diagonal).
inline void ExpectSolid (const TopoDS_Shape& theShape, double theVolume, const std::array<double, 6>& theBox)
{
  ASSERT_FALSE (theShape.IsNull());
  EXPECT_TRUE (BRepCheck_Analyzer (theShape, true).IsValid());
  TopTools_IndexedMapOfShape aSolids;
  TopExp::MapShapes (theShape, TopAbs_SOLID, aSolids);
  EXPECT_EQ (aSolids.Extent(), 1);
  GProp_GProps aProps;
  BRepGProp::VolumeProperties (theShape, aProps);
  EXPECT_NEAR (aProps.Mass(), theVolume, 1e-6 * std::abs (theVolume));
  Bnd_Box aBox;
  BRepBndLib::AddOptimal (theShape, aBox, false, false);
  double aBounds[6];
  aBox.Get (aBounds[0], aBounds[1], aBounds[2], aBounds[3], aBounds[4], aBounds[5]);
  const double aSize = std::sqrt (aBox.SquareExtent());
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR (aBounds[i], theBox[i], 1e-6 * aSize) << "bound " << i;
  }
}

}
}

#endif
