/*
 * Builds small graphs of nodes to drive a generator without real geometry. A paste hands a Node to
 * NodeApplier, which counts the call, runs the test's hook and then pastes the children through
 * the same generator and context, so the recursion passes through the generator at every level.
 * The outcome is a new Result, or none when a child fails. Tests read the counters, the identity
 * of results and the messages to see what was converted, kept or refused.
 */
#ifndef Base_GeneratorTestTools_HeaderFile
#define Base_GeneratorTestTools_HeaderFile

#include <Base_ConstantMessageContextProviderV2.hxx>
#include <Base_GDriverApplier.hxx>
#include <Base_GDriverContext.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_HandledObject.hxx>

#include <Standard_Transient.hxx>
#include <TCollection_AsciiString.hxx>

#include <boost/intrusive_ptr.hpp>
#include <boost/make_shared.hpp>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace mirol {
namespace testing {

using internal::Base_Binder;
using internal::Base_GDriverContext;
using internal::Base_GeneratorImplV2;
using internal::Base_GeneratorV2;
using internal::Base_HandledObject;

//! A source whose conversion pastes its children first.
class Node : public Base_HandledObject
{
public:
  explicit Node (int theId = 0) : Id (theId) {}
  int Id;
  std::vector<boost::intrusive_ptr<Node>> Children;
  // Atomic because threads may convert and read nodes at the same time.
  std::atomic<int> Calls { 0 };
};

using NodeHandle = boost::intrusive_ptr<Node>;
using Source = boost::intrusive_ptr<Base_HandledObject>;

//! A result that names what made it.
class Result : public Standard_Transient
{
public:
  explicit Result (int theValue) : Value (theValue) {}
  int Value;
};

//! Converts a Node: counts the call, runs the hook (which may throw), pastes the children
//! and answers a new Result unless a child failed.
class NodeApplier : public internal::Base_GDriverApplier<Source>
{
public:
  void Apply (const Source& theSource, Handle (Standard_Transient)& theResult, Base_GDriverContext& theContext) override
  {
    // Valid only while every source given to this applier is a Node; there is no check of the
    // type.
    Node& aNode = static_cast<Node&> (*theSource);
    aNode.Calls.fetch_add (1);
    if (Hook) {
      Hook (aNode, theContext);
    }
    for (const NodeHandle& aChild : aNode.Children) {
      Handle (Standard_Transient) aResult;
      boost::intrusive_ptr<Base_Binder> aBinder;
      // Passing theContext on keeps the nested paste tied to the one that runs now.
      if (!theContext.Generator()->Impl().Paste (aChild, aResult, aBinder, theContext, true)) {
        // theResult stays as it came in, which makes this paste fail too; later children are not
        // tried.
        return;
      }
    }
    theResult = new Result (aNode.Id);
  }
  // Set it before pasting starts: Apply reads it without a lock.
  std::function<void (Node&, Base_GDriverContext&)> Hook;
};

inline boost::shared_ptr<Base_GeneratorV2> MakeGenerator (const boost::shared_ptr<NodeApplier>& theApplier)
{
  boost::shared_ptr<Base_GeneratorV2> aGenerator = Base_GeneratorV2::Create (true, 1.0, 1.0, nullptr, nullptr);
  aGenerator->Impl().AddHandledObjectMapper (
    theApplier, boost::make_shared<internal::Base_ConstantMessageContextProviderV2<Source>> ("ctx"));
  return aGenerator;
}

// Starts a new top-level paste with its own context; nested pastes use the context given to Apply.
inline bool Paste (Base_GeneratorV2& theGenerator, const Source& theSource, Handle (Standard_Transient)& theResult)
{
  Base_GDriverContext aContext (theGenerator);
  boost::intrusive_ptr<Base_Binder> aBinder;
  return theGenerator.Impl().Paste (theSource, theResult, aBinder, aContext, true);
}

//! The texts of the messages attached to theSource.
inline std::vector<std::string> TextsOf (const Base_GeneratorV2& theGenerator, const Source& theSource)
{
  std::vector<std::string> aTexts;
  for (const Base_GeneratorV2::Message& aMessage : theGenerator.Messages()) {
    // Compares pointers, so messages on children or parents are left out.
    if (aMessage.Source == theSource) {
      aTexts.push_back (TCollection_AsciiString (aMessage.Text).ToCString());
    }
  }
  return aTexts;
}

}
}

#endif
