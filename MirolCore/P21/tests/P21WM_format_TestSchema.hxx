/*
 * Turns a handful of entity classes into Part 21 text, so that the formatter can be driven without
 * a full schema. An entity's Accept hands the entity to VisitEnter under its own static type, and
 * the writer's override appends the text to the shared myOutput. Nested references and selects go
 * through P21WM_FormatterHelper together with myContext, which leads back to the same writer for a
 * typed value inside a select. TestApplier is the entry point that the formatter and the tests
 * use.
 */
#ifndef P21WM_format_TestSchema_HeaderFile
#define P21WM_format_TestSchema_HeaderFile

// A tiny schema and its writer, enough to drive the Part 21 formatter:
//   TestNamed (root: Name string, Ref reference, Value select)
//     TestNamedChild (Count integer, Flag boolean, Coordinates list of reals)
//   TestMute (an entity the writer has no text for)
//   TestLength (typed value: real), TestMeasureValue (typed value: select)

#include <Base_String.hxx>
#include <P21Base_EntityVisitor.hxx>
#include <P21Schema_BaseEntity.hxx>
#include <P21Schema_BaseSelect.hxx>
#include <P21Schema_ValueEntity.hxx>
#include <P21WM_DriverApplierWithVisitorDispatcher.hxx>
#include <P21WM_DriverDispatcher.hxx>
#include <P21WM_FormatterHelper.hxx>

#include <vector>

namespace p21wtest {

using namespace mirol::internal;

class TestNamed;
class TestNamedChild;
class TestMute;
class TestLength;
class TestMeasureValue;

// The defaults write nothing, so an entity that the writer does not override, here TestMute,
// leaves the output as it was.
class TestVisitor : public P21Base_EntityVisitor
{
public:
  virtual bool VisitEnter (const TestNamed&) { return true; }
  virtual bool VisitEnter (const TestNamedChild&) { return true; }
  virtual bool VisitEnter (const TestMute&) { return true; }
  virtual bool VisitEnter (const TestLength&) { return true; }
  virtual bool VisitEnter (const TestMeasureValue&) { return true; }
};

//! Accept for a class without supertype levels of interest here.
template <class T>
class TestEntity : public P21Schema_BaseEntity
{
public:
  void Accept (P21Base_EntityVisitor& theVisitor, bool) const override
  {
    // The cast is unchecked: the visitor must be a TestVisitor. T must be the class that derives
    // from this template, or the second cast is wrong as well.
    static_cast<TestVisitor&> (theVisitor).VisitEnter (static_cast<const T&> (*this));
  }
};

class TestNamed : public TestEntity<TestNamed>
{
public:
  Base_String Name;
  P21Schema_EntityHandle Ref;
  P21Schema_BaseSelect Value;
};

class TestNamedChild : public TestNamed
{
public:
  // Needed because the inherited Accept casts to TestNamed, which would write a child as TESTNAMED
  // without its own attributes.
  void Accept (P21Base_EntityVisitor& theVisitor, bool) const override
  {
    static_cast<TestVisitor&> (theVisitor).VisitEnter (*this);
  }
  int Count = 0;
  bool Flag = false;
  std::vector<double> Coordinates;
};

class TestMute : public TestEntity<TestMute> {};

class TestLength : public TestEntity<TestLength>, public P21Schema_ValueEntity<double> {};

class TestMeasureValue : public TestEntity<TestMeasureValue>, public P21Schema_ValueEntity<P21Schema_BaseSelect> {};

//! The writer of the test schema, built the way schema writers are.
class TestDispatcher : public TestVisitor, private P21WM_DriverDispatcher
{
public:
  TestDispatcher (Base_String* theOutput, const P21WM_FormatterContext* theContext, bool theComplete)
    : P21WM_DriverDispatcher (theOutput, theContext, theComplete) {}

  bool VisitEnter (const TestNamed& theEntity) override
  {
    *myOutput += "TESTNAMED(";
    WriteNamed (theEntity);
    *myOutput += ')';
    return false;
  }

  bool VisitEnter (const TestNamedChild& theEntity) override
  {
    *myOutput += "TESTNAMEDCHILD(";
    // The partial form leaves out the inherited attributes and their separating comma, so the text
    // starts with Count.
    if (myComplete) {
      WriteNamed (theEntity);
      *myOutput += ',';
    }
    P21WM_FormatterHelper::Format (theEntity.Count, *myOutput);
    *myOutput += ',';
    P21WM_FormatterHelper::Format (theEntity.Flag, *myOutput);
    *myOutput += ",(";
    for (double aValue : theEntity.Coordinates) {
      P21WM_FormatterHelper::Format (aValue, *myOutput);
      *myOutput += ',';
    }
    // The loop leaves a comma after the last number, and that comma becomes the closing
    // parenthesis: {0.0, 1.5} gives "(0.,1.5," and then "(0.,1.5)". With no numbers the last
    // character is the opening parenthesis, which must stay.
    if (theEntity.Coordinates.empty()) {
      *myOutput += ')';
    } else {
      myOutput->back() = ')';
    }
    *myOutput += ')';
    return false;
  }

  bool VisitEnter (const TestLength& theEntity) override
  {
    // A typed value has no inherited part to leave out; its partial form is no text at all.
    if (myComplete) {
      *myOutput += "TESTLENGTH(";
      P21WM_FormatterHelper::Format (theEntity.Value(), *myOutput);
      *myOutput += ')';
    }
    return false;
  }

  bool VisitEnter (const TestMeasureValue& theEntity) override
  {
    if (myComplete) {
      *myOutput += "TESTMEASUREVALUE(";
      // The context is passed on because the inner select may itself hold a typed value that needs
      // the applier.
      P21WM_FormatterHelper::Format (theEntity.Value(), *myOutput, *myContext);
      *myOutput += ')';
    }
    return false;
  }

private:
  void WriteNamed (const TestNamed& theEntity)
  {
    P21WM_FormatterHelper::Format (theEntity.Name, *myOutput);
    *myOutput += ',';
    P21WM_FormatterHelper::Format (theEntity.Ref, *myOutput, *myContext);
    *myOutput += ',';
    P21WM_FormatterHelper::Format (theEntity.Value, *myOutput, *myContext);
  }
};

using TestApplier = P21WM_DriverApplierWithVisitorDispatcher<TestDispatcher>;

}

#endif
