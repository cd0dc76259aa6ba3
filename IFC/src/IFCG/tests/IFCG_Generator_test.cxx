/*
 * Tests generators made by the builder and by the helper: the settings they start with, the result
 * they keep for an entity, and where their messages go. The conversion cases paste an entity and
 * compare the result handle with its earlier value or with another paste. Where the number of
 * conversions matters, a counting applier is registered on the generator first. The last case
 * contrasts a generator from the builder, whose messages also become import errors, with one from
 * Create, whose messages stay in the generator.
 */
#include <IFCG_DriverApplier.hxx>
#include <IFCG_GeneratorBuilder.hxx>
#include <IFCG_GeneratorContext.hxx>
#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_Paste.hxx>

#include <Base_ConstantMessageContextProviderV2.hxx>
#include <Base_GDriverContext.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_RWInfo.hxx>
#include <Base_SharedRecord.hxx>
#include <IFCBase_ImportErrorSaver.hxx>
#include <IFCSchema_IfcDirection.hxx>
#include <IFCSchema_IfcExtrudedAreaSolid.hxx>
#include <IFCSchema_IfcVertexLoop.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <TopoDS_HShape.hxx>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <atomic>

namespace mirol {
namespace {

using namespace internal;

using EntityHandle = boost::intrusive_ptr<Base_HandledObject>;
using Provider = Base_ConstantMessageContextProviderV2<EntityHandle>;

//! Answers a new vertex for every call and counts the calls.
class CountingApplier : public Base_GDriverApplier<EntityHandle>
{
public:
  // Since each call makes a new object, two equal handles prove that a kept result was returned
  // and not a second conversion.
  void Apply (const EntityHandle&, Handle (Standard_Transient)& theResult, Base_GDriverContext&) override
  {
    ++Calls;
    theResult = new TopoDS_HShape (BRepBuilderAPI_MakeVertex (gp_Pnt (0, 0, 0)));
  }
  // Atomic, so that the count stays exact even if Apply runs on several threads.
  std::atomic<int> Calls { 0 };
};

// The cast to a reference throws std::bad_cast when the context is of another class, so a wrong
// context fails the test at once.
IFCG_GeneratorContext& ContextOf (Base_GeneratorV2& theGenerator)
{
  return dynamic_cast<IFCG_GeneratorContext&> (*theGenerator.Context());
}

TEST (IFCG_Generator, CreateWithoutArgumentsHasTheDefaults)
{
  const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCG_GeneratorHelper::Create();
  ASSERT_TRUE (aGenerator);
  EXPECT_EQ (aGenerator->UnitCoef(), 1.0);
  EXPECT_EQ (aGenerator->AngleCoef(), 1.0);
  EXPECT_EQ (ContextOf (*aGenerator).FuzzyValue(), 1e-7);
  // Parameters exist although none were passed, whereas the info checked below stays null.
  EXPECT_TRUE (ContextOf (*aGenerator).Parameters());
  EXPECT_TRUE (ContextOf (*aGenerator).EdgeMap().empty());
  EXPECT_TRUE (ContextOf (*aGenerator).PoolEntries().empty());
  EXPECT_FALSE (aGenerator->Info());
}

TEST (IFCG_Generator, BuildKeepsTheBuildersValues)
{
  auto aParameters = std::make_shared<IFC_ReaderParametersImpl>();
  // Set to false so that the IsParallel check below shows that the value travels from the
  // parameters to the generator.
  aParameters->ParallelProcessing() = false;
  const IFCG_GeneratorBuilder aBuilder ("Wall", aParameters, Base_MakeShared<Base_RWInfo>(), 1000.0, 0.5);
  // The fuzzy value is an argument of Build and not of the builder, so one builder can serve
  // several precisions.
  const boost::shared_ptr<Base_GeneratorV2> aGenerator = aBuilder.Build (1e-5);
  EXPECT_EQ (aGenerator->UnitCoef(), 1000.0);
  EXPECT_EQ (aGenerator->AngleCoef(), 0.5);
  EXPECT_FALSE (aGenerator->IsParallel());
  EXPECT_EQ (ContextOf (*aGenerator).FuzzyValue(), 1e-5);
  // Compares pointers: the context shares the caller's parameters and holds no copy.
  EXPECT_EQ (ContextOf (*aGenerator).Parameters(), aParameters);
  // Every Build makes a new generator with a context of its own.
  const boost::shared_ptr<Base_GeneratorV2> anOther = aBuilder.Build (1e-5);
  EXPECT_NE (anOther, aGenerator);
  EXPECT_NE (anOther->Context(), aGenerator->Context());
}

TEST (IFCG_Generator, ClassesWithoutHandlerGiveNoResultAndNoMessage)
{
  const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCG_GeneratorHelper::Create();
  const EntityHandle anEntities[] = { MakeEntity<IFCSchema_IfcDirection>(),
                                      MakeEntity<IFCSchema_IfcVertexLoop>() };
  for (const EntityHandle& anEntity : anEntities) {
    // Starts from a handle that is not null, so that the test can tell an untouched output from
    // one that was cleared.
    const Handle (Standard_Transient) aBefore = new TopoDS_HShape();
    Handle (Standard_Transient) anOut = aBefore;
    EXPECT_FALSE (PasteEntity (*aGenerator, anEntity, anOut));
    EXPECT_EQ (anOut, aBefore);
  }
  EXPECT_TRUE (aGenerator->Messages().empty());
}

// Both paste functions must turn a null entity away before they reach an applier.
TEST (IFCG_Generator, NullEntityCallsNoApplier)
{
  const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCG_GeneratorHelper::Create();
  const auto anApplier = boost::make_shared<CountingApplier>();
  // This applier would answer whatever it is given, so a count of 0 means that it was not asked at
  // all.
  aGenerator->Impl().AddHandledObjectMapper (anApplier, boost::make_shared<Provider> (""));
  Handle (Standard_Transient) anOut;
  Base_GDriverContext aContext;
  boost::intrusive_ptr<Base_Binder> aBinder;
  EXPECT_FALSE (PasteEntity (*aGenerator, EntityHandle(), anOut));
  EXPECT_FALSE (PasteEntityWithBinder (*aGenerator, EntityHandle(), anOut, aBinder, aContext));
  EXPECT_EQ (anApplier->Calls.load(), 0);
  EXPECT_TRUE (anOut.IsNull());
}

// Unlike PasteEntity, which leaves the output alone when there is no handler, the applier called
// directly resets it. A caller must therefore not expect an old result to survive the call.
TEST (IFCG_Generator, ApplyOverwritesItsResultHandle)
{
  const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCG_GeneratorHelper::Create();
  IFCG_DriverApplier anApplier;
  Base_GDriverContext aContext (*aGenerator);
  Handle (Standard_Transient) aResult = new TopoDS_HShape();
  // A class without a handler: the old shape must still be replaced by null.
  anApplier.Apply (MakeEntity<IFCSchema_IfcDirection>(), aResult, aContext);
  EXPECT_TRUE (aResult.IsNull());
  aResult = new TopoDS_HShape();
  // The solid has none of its attributes set, so there is nothing to build a shape from, and the
  // old handle must be cleared here too.
  anApplier.Apply (MakeEntity<IFCSchema_IfcExtrudedAreaSolid>(), aResult, aContext);
  EXPECT_TRUE (aResult.IsNull());
}

TEST (IFCG_Generator, OneEntityIsConvertedOncePerGenerator)
{
  const IFCG_GeneratorBuilder aBuilder ("", std::make_shared<IFC_ReaderParametersImpl>(), nullptr, 1.0, 1.0);
  // A direction has no handler of its own, as the test above shows, so the results can only come
  // from the counting applier.
  const EntityHandle anEntity = MakeEntity<IFCSchema_IfcDirection>();
  Handle (Standard_Transient) aResults[2][2];
  const auto anApplier = boost::make_shared<CountingApplier>();
  // Both generators share the applier, the builder and the entity, so a result that leaked from
  // one to the other would lower the count.
  for (int g = 0; g < 2; ++g) {
    const boost::shared_ptr<Base_GeneratorV2> aGenerator = aBuilder.Build (1e-7);
    aGenerator->Impl().AddHandledObjectMapper (anApplier, boost::make_shared<Provider> (""));
    for (int p = 0; p < 2; ++p) {
      ASSERT_TRUE (PasteEntity (*aGenerator, anEntity, aResults[g][p]));
    }
    // Find returns the kept result without converting again, or the count below would be higher.
    EXPECT_EQ (aGenerator->Find (anEntity), aResults[g][0]);
  }
  // Four pastes, two for each generator, need just one conversion per generator.
  EXPECT_EQ (anApplier->Calls.load(), 2);
  EXPECT_EQ (aResults[0][0], aResults[0][1]);
  EXPECT_EQ (aResults[1][0], aResults[1][1]);
  // Results belong to their generator: the second one converts the same entity anew.
  EXPECT_NE (aResults[0][0], aResults[1][0]);
}

TEST (IFCG_Generator, MessagesOfBuildGeneratorsBecomeImportErrors)
{
  const auto anInfo = Base_MakeShared<Base_RWInfo>();
  const auto aParameters = std::make_shared<IFC_ReaderParametersImpl>();
  const EntityHandle anEntity = MakeEntity<IFCSchema_IfcExtrudedAreaSolid>();

  // The two escaped bytes are one accented letter in UTF-8, so the name checks below fail if the
  // bytes are widened one by one.
  const IFCG_GeneratorBuilder aBuilder ("Door \xC3\xA9", aParameters, anInfo, 1.0, 1.0);
  const boost::shared_ptr<Base_GeneratorV2> aBuilt = aBuilder.Build (1e-7);
  AddFailMessage (*aBuilt, anEntity, "Missing attribute: ExtrudedDirection");
  // The percent sign shows that the text is not taken as a format string, where "% s" would be
  // read as a conversion.
  AddWarning (*aBuilt, anEntity, "100% sure");
  ASSERT_EQ (anInfo->ImportErrors().size(), 2u);
  const Base_ImportError& anError = anInfo->ImportErrors()[0];
  // Text 0 and text 2 both hold the message, and text 1 between them holds the name given to the
  // builder.
  EXPECT_EQ (anError.Text (0), Base_UTF16String ("Missing attribute: ExtrudedDirection"));
  EXPECT_EQ (anError.Text (1), Base_UTF16String ("Door \xC3\xA9"));
  EXPECT_EQ (anError.Text (2), Base_UTF16String ("Missing attribute: ExtrudedDirection"));
  EXPECT_EQ (anInfo->ImportErrors()[1].Text (0), Base_UTF16String ("100% sure"));
  // Failures and warnings are counted apart, though both are in the one list of messages, in the
  // order they were added.
  EXPECT_EQ (aBuilt->FailureCount(), 1u);
  EXPECT_EQ (aBuilt->WarningCount(), 1u);
  const std::vector<Base_GeneratorV2::Message> aMessages = aBuilt->Messages();
  ASSERT_EQ (aMessages.size(), 2u);
  EXPECT_EQ (aMessages[0].Source, anEntity);
  EXPECT_EQ (aMessages[0].Gravity, Message_Fail);
  EXPECT_EQ (aMessages[1].Gravity, Message_Warning);

  const boost::shared_ptr<Base_GeneratorV2> aCreated =
    IFCG_GeneratorHelper::Create ("Door", aParameters, anInfo, 1e-7, 1.0, 1.0);
  AddFailMessage (*aCreated, anEntity, "Missing attribute: ExtrudedDirection");
  // Still the two errors from before: a generator from Create adds none, even though it was given
  // the same info object.
  EXPECT_EQ (anInfo->ImportErrors().size(), 2u);
  ASSERT_EQ (aCreated->Messages().size(), 1u);
  // The name is not lost; it is kept as the context of the generator's own message.
  EXPECT_EQ (Base_UTF16String (aCreated->Messages()[0].Context), Base_UTF16String ("Door"));
}

}
}
