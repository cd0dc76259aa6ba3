/*
 * Checks on one thread how a generator keeps results, failures and messages, mostly with the Node
 * graphs of the test tools. A test sets a hook on the applier, pastes a node, and then compares
 * call counts, result identity and message texts. A second paste of the same source is the usual
 * probe: it shows whether the first outcome was kept. The later tests cover what must not be kept,
 * namely conversions that ran out of memory or whose context shapes the result, and recursion that
 * has to be cut.
 */
#include "Base_GeneratorTestTools.hxx"

#include <Base_ErrorSaver.hxx>
#include <Base_GeneratorContext.hxx>
#include <Base_RWInfo.hxx>

#include <Standard_DomainError.hxx>
#include <Standard_Failure.hxx>

#include <oneapi/tbb/task_arena.h>

#include <gtest/gtest.h>

#include <future>
#include <new>
#include <stdexcept>
#include <thread>

namespace mirol {
namespace testing {
namespace {

// Works on a copy because Message_Msg::Get is not const: it completes the text inside the message.
std::string Get (const Message_Msg& theMsg)
{
  Message_Msg aCopy (theMsg);
  return TCollection_AsciiString (aCopy.Get()).ToCString();
}

TEST (Base_Generator, CreateKeepsItsArguments)
{
  auto anInfo = std::make_shared<internal::Base_RWInfo>();
  auto aContext = std::make_shared<internal::Base_GeneratorContext>();
  const auto aGenerator = Base_GeneratorV2::Create (false, 25.4, 0.0174, anInfo, aContext);
  // Exact comparison of doubles is right here, since the values must come back unchanged.
  EXPECT_EQ (aGenerator->UnitCoef(), 25.4);
  EXPECT_EQ (aGenerator->AngleCoef(), 0.0174);
  EXPECT_FALSE (aGenerator->IsParallel());
  EXPECT_EQ (aGenerator->Info(), anInfo);
  EXPECT_EQ (aGenerator->Context(), aContext);
  EXPECT_FALSE (aGenerator->ProgressStatus().WasCanceled());
}

TEST (Base_Generator, TrGivesTheTextAsWritten)
{
  const auto aGenerator = Base_GeneratorV2::Create (true, 1.0, 1.0, nullptr, nullptr);
  // Message_Msg reads percent signs as places for arguments, so texts with "%s", a lone "%" at the
  // end, or nothing at all are the cases that could come back altered.
  for (const char* aText : { "The face has an ambiguous outer wire. It contains several IFCBOUND entities and "
                             "does not contain an IFCOUTERBOUND entity",
                             "100% sure", "%s %d %5.2f %", "" }) {
    EXPECT_EQ (Get (aGenerator->tr (aText)), aText);
  }
}

TEST (Base_Generator, PasteConvertsOnceAndBindsResultsAndFailures)
{
  const auto anApplier = boost::make_shared<NodeApplier>();
  const auto aGenerator = MakeGenerator (anApplier);
  const NodeHandle aGood (new Node (1));
  const NodeHandle aBad (new Node (2));
  // Every run on node 2 adds a message and a null child, so a second conversion would show both in
  // Calls and as a second "bad" text.
  anApplier->Hook = [&] (Node& theNode, Base_GDriverContext& theContext) {
    if (theNode.Id == 2) {
      // A counted pointer may be made from the raw node because the count lives in the object
      // itself.
      theContext.Generator()->Impl().AddMessage (Source (&theNode), Message_Fail, "bad");
      aBad->Children.push_back (NodeHandle()); // a null child: its paste fails
    }
  };

  Handle (Standard_Transient) aFirst, aSecond;
  boost::intrusive_ptr<Base_Binder> aBinder1, aBinder2;
  Base_GDriverContext aContext (*aGenerator);
  ASSERT_TRUE (aGenerator->Impl().Paste (aGood, aFirst, aBinder1, aContext, true));
  ASSERT_TRUE (aGenerator->Impl().Paste (aGood, aSecond, aBinder2, aContext, true));
  EXPECT_EQ (aFirst, aSecond);
  // The binder is shared as well as the result: the second paste answers the entry the first one
  // made.
  EXPECT_EQ (aBinder1, aBinder2);
  EXPECT_EQ (aBinder1->Result(), aFirst);
  EXPECT_EQ (aGenerator->Find (aGood), aFirst);
  EXPECT_EQ (aGood->Calls.load(), 1);

  // A value that no paste made; finding it in anOut afterwards shows that failed pastes leave the
  // caller's handle alone.
  const Handle (Standard_Transient) aKept = new Result (0);
  Handle (Standard_Transient) anOut = aKept;
  EXPECT_FALSE (Paste (*aGenerator, aBad, anOut));
  EXPECT_FALSE (Paste (*aGenerator, aBad, anOut));
  EXPECT_EQ (anOut, aKept);
  // The failure is kept like a result: the second paste answers false without running the applier.
  EXPECT_EQ (aBad->Calls.load(), 1);
  EXPECT_EQ (TextsOf (*aGenerator, aBad), std::vector<std::string> { "bad" });
  // A kept failure gives a null handle from Find, the same answer as for a source that was never
  // pasted; only the call count tells them apart.
  EXPECT_TRUE (aGenerator->Find (aBad).IsNull());

  EXPECT_FALSE (Paste (*aGenerator, Source(), anOut));
  const auto anUnmapped = Base_GeneratorV2::Create (true, 1.0, 1.0, nullptr, nullptr);
  // This generator has no mapper for handled objects, so even a node that converts well elsewhere
  // fails here.
  EXPECT_FALSE (Paste (*anUnmapped, aGood, anOut));
  EXPECT_EQ (anOut, aKept);
}

//! Records what reaches the saver.
class RecordingSaver : public internal::Base_ErrorSaver
{
public:
  using internal::Base_ErrorSaver::SaveImportError;
  // Joins the three texts with "|", so that one string comparison checks their content and their
  // order.
  void SaveImportError (const Source& theSource, const TCollection_ExtendedString& a,
                        const TCollection_ExtendedString& b, const TCollection_ExtendedString& c) override
  {
    Sources.push_back (theSource);
    Texts.push_back (std::string (TCollection_AsciiString (a).ToCString()) + "|" + TCollection_AsciiString (b).ToCString()
                     + "|" + TCollection_AsciiString (c).ToCString());
  }
  std::vector<Source> Sources;
  std::vector<std::string> Texts;
};

TEST (Base_Generator, MessagesAreListedCountedAndSaved)
{
  const auto aGenerator = Base_GeneratorV2::Create (true, 1.0, 1.0, nullptr, nullptr);
  const auto aSaver = boost::make_shared<RecordingSaver>();
  // Registered by hand because MakeGenerator takes no saver.
  aGenerator->Impl().AddHandledObjectMapper (
    boost::make_shared<NodeApplier>(),
    boost::make_shared<internal::Base_ConstantMessageContextProviderV2<Source>> ("Wall"), aSaver);
  const NodeHandle aNode (new Node());
  aGenerator->Impl().AddMessage (aNode, Message_Fail, "failed");
  aGenerator->Impl().AddMessage (aNode, Message_Warning, "warned");
  aGenerator->Impl().AddMessage (aNode, Message_Info, "told");
  // Three messages are listed but the counters split them by gravity; the info message is in
  // neither.
  EXPECT_EQ (aGenerator->FailureCount(), 1u);
  EXPECT_EQ (aGenerator->WarningCount(), 1u);
  ASSERT_EQ (aGenerator->Messages().size(), 3u);
  EXPECT_EQ (aGenerator->Messages()[1].Gravity, Message_Warning);
  EXPECT_EQ (TCollection_AsciiString (aGenerator->Messages()[1].Context), "Wall");
  // The saver gets the message text first and last with the context text between them, in the
  // order the messages were added.
  EXPECT_EQ (aSaver->Texts, (std::vector<std::string> { "failed|Wall|failed", "warned|Wall|warned", "told|Wall|told" }));
  EXPECT_EQ (aSaver->Sources[0], Source (aNode));
}

TEST (Base_Generator, ExceptionsOfTheApplierBecomeFailures)
{
  struct Case
  {
    std::function<void()> Throw;
    const char* Text;
  };
  // The cases cover Open CASCADE and standard exceptions, each with a text and without one.
  // Without a text the type name stands in, as "std::runtime_error" for the last case, so a
  // failure never has an empty message. "x 100% y" checks that a percent sign survives.
  const Case aCases[] = {
    { [] { throw Standard_Failure ("The Axis and RefDir vectors are parallel"); }, "The Axis and RefDir vectors are parallel" },
    { [] { throw Standard_DomainError(); }, "Standard_DomainError" },
    { [] { throw std::runtime_error ("x 100% y"); }, "x 100% y" },
    { [] { throw std::runtime_error (""); }, "std::runtime_error" },
  };
  for (const Case& aCase : aCases) {
    const auto anApplier = boost::make_shared<NodeApplier>();
    // Holds aCase by reference, which is sound because aCases outlives each round of the loop.
    anApplier->Hook = [&] (Node&, Base_GDriverContext&) { aCase.Throw(); };
    const auto aGenerator = MakeGenerator (anApplier);
    const NodeHandle aNode (new Node());
    Handle (Standard_Transient) anOut;
    EXPECT_FALSE (Paste (*aGenerator, aNode, anOut));
    // The second paste must repeat the answer without another call or message, as the counts below
    // show.
    EXPECT_FALSE (Paste (*aGenerator, aNode, anOut));
    EXPECT_EQ (aNode->Calls.load(), 1) << aCase.Text;
    EXPECT_EQ (TextsOf (*aGenerator, aNode), std::vector<std::string> { aCase.Text });
    EXPECT_EQ (aGenerator->FailureCount(), 1u);
  }
}

// Running out of memory says nothing about the source, so unlike the exceptions above it reaches
// the caller and is not kept as a failure.
TEST (Base_Generator, OutOfMemoryPropagatesAndLeavesTheSourceUnbound)
{
  const auto anApplier = boost::make_shared<NodeApplier>();
  anApplier->Hook = [] (Node& theNode, Base_GDriverContext&) {
    // Throws on the first call only, so the same node can succeed on the retry.
    if (theNode.Calls.load() == 1) {
      throw std::bad_alloc();
    }
  };
  const auto aGenerator = MakeGenerator (anApplier);
  const NodeHandle aNode (new Node());
  Handle (Standard_Transient) anOut;
  EXPECT_THROW (Paste (*aGenerator, aNode, anOut), std::bad_alloc);
  EXPECT_TRUE (aGenerator->Messages().empty());
  // The next paste converts again.
  EXPECT_TRUE (Paste (*aGenerator, aNode, anOut));
  EXPECT_EQ (aNode->Calls.load(), 2);
}

//! A context whose value shapes the result.
class ScaleContext : public Base_GDriverContext
{
public:
  // The base is built without a generator; aPaste sets one before the context is used.
  explicit ScaleContext (int theScale) : Scale (theScale) {}
  // Tells the generator that a result made under this context depends on more than the source, so
  // it may be neither stored nor taken from the cache.
  bool ShapesResult() const override { return true; }
  int Scale;
};

TEST (Base_Generator, ContextsThatShapeTheResultBypassTheCache)
{
  const auto anApplier = boost::make_shared<NodeApplier>();
  const auto aGenerator = MakeGenerator (anApplier);
  // Apply builds the Result from Id after the hook, so writing Id here makes the scale visible in
  // the value: 2 under aTwo, 1 under a plain context.
  anApplier->Hook = [] (Node& theNode, Base_GDriverContext& theContext) {
    const ScaleContext* aScale = dynamic_cast<const ScaleContext*> (&theContext);
    theNode.Id = aScale != nullptr ? aScale->Scale : 1;
  };
  const NodeHandle aNode (new Node());
  auto aPaste = [&] (Base_GDriverContext& theContext) {
    theContext.SetGenerator (aGenerator.get());
    Handle (Standard_Transient) aResult;
    boost::intrusive_ptr<Base_Binder> aBinder;
    EXPECT_TRUE (aGenerator->Impl().Paste (aNode, aResult, aBinder, theContext, true));
    return Handle (Result)::DownCast (aResult);
  };
  ScaleContext aTwo (2), aThree (3);
  Base_GDriverContext aPlain;
  const Handle (Result) r2 = aPaste (aTwo);
  // Nothing was bound by the scaled paste; otherwise the plain paste later would answer 2.
  EXPECT_TRUE (aGenerator->Find (aNode).IsNull());
  const Handle (Result) r3 = aPaste (aThree);
  const Handle (Result) aPlain1 = aPaste (aPlain);
  const Handle (Result) aPlain2 = aPaste (aPlain);
  // Comes after the plain result was kept, so it also shows that a shaping context does not read
  // the cache.
  const Handle (Result) r2Again = aPaste (aTwo);
  EXPECT_EQ (r2->Value, 2);
  EXPECT_EQ (r3->Value, 3);
  EXPECT_EQ (r2Again->Value, 2);
  EXPECT_NE (r2, r2Again);
  EXPECT_EQ (aPlain1->Value, 1);
  EXPECT_EQ (aPlain1, aPlain2);
  // Four conversions from five pastes: scale 2, scale 3, the first plain one and scale 2 again.
  // Only the second plain paste was answered from the cache.
  EXPECT_EQ (aNode->Calls.load(), 4);
}

//! A chain of theDepth nodes, each the only child of the one before.
NodeHandle MakeChain (int theDepth)
{
  // The Id of a node equals its depth: theDepth 3 gives 0, 1, 2. The top node exists even when
  // theDepth is 0.
  NodeHandle aTop (new Node (0));
  Node* aLast = aTop.get();
  for (int i = 1; i < theDepth; ++i) {
    aLast->Children.push_back (NodeHandle (new Node (i)));
    // The raw pointer stays valid because the parent's list now owns the node.
    aLast = aLast->Children.back().get();
  }
  return aTop;
}

//! The node at theIndex of a chain.
Node* ChainNode (const NodeHandle& theTop, int theIndex)
{
  // theIndex must be less than the length of the chain, as front() needs a child to exist.
  Node* aNode = theTop.get();
  for (int i = 0; i < theIndex; ++i) {
    aNode = aNode->Children.front().get();
  }
  return aNode;
}

// Recursion must end in two ways: by recognizing a source already being converted, and by a limit
// on nesting for chains in which no source repeats.
TEST (Base_Generator, CyclesAndDeepNestingEndWithTheirMessage)
{
  const char* const aCycle = "Cyclic reference in geometry";
  const char* const aDeep = "Geometry nested too deeply";
  const std::size_t aLimit = Base_GeneratorImplV2::DepthLimit;

  { // an entity that is its own child
    const auto aGenerator = MakeGenerator (boost::make_shared<NodeApplier>());
    const NodeHandle aNode (new Node());
    aNode->Children.push_back (aNode);
    Handle (Standard_Transient) anOut;
    EXPECT_FALSE (Paste (*aGenerator, aNode, anOut));
    EXPECT_EQ (TextsOf (*aGenerator, aNode), std::vector<std::string> { aCycle });
    // Ends the node's ownership of itself, without which it would never be freed.
    aNode->Children.clear();
  }
  { // two entities containing each other
    const auto aGenerator = MakeGenerator (boost::make_shared<NodeApplier>());
    const NodeHandle a (new Node (1)), b (new Node (2));
    a->Children.push_back (b);
    b->Children.push_back (a);
    Handle (Standard_Transient) anOut;
    // Converting a pastes b, and b pastes a, which is still open: the cycle is reported there,
    // then b and a fail in turn.
    EXPECT_FALSE (Paste (*aGenerator, a, anOut));
    // b already failed during the paste of a, so this call answers from the kept failure and the
    // two calls in total still hold.
    EXPECT_FALSE (Paste (*aGenerator, b, anOut));
    EXPECT_EQ (TextsOf (*aGenerator, a), std::vector<std::string> { aCycle });
    EXPECT_TRUE (TextsOf (*aGenerator, b).empty());
    EXPECT_EQ (a->Calls.load() + b->Calls.load(), 2);
    b->Children.clear();
  }
  { // 100,000 deep and 1,000 deep, on a oneTBB worker thread (one task: the thread
    // sanitizer takes oneTBB's reuse of task memory for a race)
    const auto aGenerator = MakeGenerator (boost::make_shared<NodeApplier>());
    const auto aShallowGenerator = MakeGenerator (boost::make_shared<NodeApplier>());
    const NodeHandle aTop = MakeChain (100000);
    const NodeHandle aShallow = MakeChain (1000);
    std::promise<std::pair<bool, bool>> aDone;
    // Of the two places one is reserved by default for the calling thread, which leaves one for a
    // worker.
    oneapi::tbb::task_arena anArena (2);
    anArena.enqueue ([&] {
      Handle (Standard_Transient) anOut;
      const bool isDeepDone = Paste (*aGenerator, aTop, anOut);
      // The shallow chain runs after the deep one on the same thread, so it also shows that
      // cutting the deep paste left that thread able to nest 1000 levels.
      aDone.set_value (std::make_pair (isDeepDone, Paste (*aShallowGenerator, aShallow, anOut)));
    });
    // Waits for the task, which uses the locals of this block by reference.
    const std::pair<bool, bool> aResults = aDone.get_future().get();
    EXPECT_FALSE (aResults.first);
    EXPECT_TRUE (aResults.second);
    EXPECT_TRUE (aShallowGenerator->Messages().empty());
    const std::vector<Base_GeneratorV2::Message> aMessages = aGenerator->Messages();
    // The failure passes up through every level above the cut, yet only the node where it happened
    // gets a message.
    ASSERT_EQ (aMessages.size(), 1u);
    EXPECT_EQ (TCollection_AsciiString (aMessages[0].Text), aDeep);
    // Cut by the depth limit or, earlier, by the end of the worker's stack.
    const int aDepth = static_cast<Node&> (*aMessages[0].Source).Id;
    EXPECT_GT (aDepth, 1000);
    EXPECT_LE (static_cast<std::size_t> (aDepth), aLimit);
    // The node below the cut was never converted: with a cut at depth 5000, node 5001 must have no
    // calls.
    EXPECT_EQ (ChainNode (aTop, aDepth + 1)->Calls.load(), 0);
  }
}

}
}
}
