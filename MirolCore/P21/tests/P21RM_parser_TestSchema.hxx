#ifndef P21RM_parser_TestSchema_HeaderFile
#define P21RM_parser_TestSchema_HeaderFile

// A tiny schema with hand-written read drivers, a model and a parser over them:
//   TESTNODE(Name string, Next reference, Value select, Flag boolean, Count integer, Refs list of references)
//   TESTRAW(...)       keeps the attribute text its driver receives, and consumes all of it
//   TESTTHROW(...)     a driver that throws std::bad_cast
//   TESTLABEL('...')   typed value: string
//   TESTMEASURE(...)   typed value: select

#include <Base_String.hxx>
#include <P21Base_EntityVisitor.hxx>
#include <P21RM_Driver.hxx>
#include <P21RM_FileHeaderExtractor.hxx>
#include <P21RM_Parser.hxx>
#include <P21RM_ParserContext.hxx>
#include <P21RM_ParserHelper.hxx>
#include <P21Schema_BaseEntity.hxx>
#include <P21Schema_BaseSelect.hxx>
#include <P21Schema_ValueEntity.hxx>

#include <cstdint>
#include <string>
#include <vector>

namespace p21rtest {

using namespace mirol::internal;

class TestEntity : public P21Schema_BaseEntity
{
public:
  void Accept (P21Base_EntityVisitor&, bool) const override {}
};

class TestNode : public TestEntity
{
public:
  Base_String Name;
  P21Schema_EntityHandle Next;
  P21Schema_BaseSelect Value;
  bool Flag = false;
  int Count = 0;
  std::vector<P21Schema_EntityHandle> Refs;
  std::size_t Rest = 0; //!< characters the driver left unread
};

class TestRaw : public TestEntity
{
public:
  std::string Text;
};

class TestThrow : public TestEntity
{
};

class TestLabel : public TestEntity, public P21Schema_ValueEntity<Base_String>
{
};

class TestMeasure : public TestEntity, public P21Schema_ValueEntity<P21Schema_BaseSelect>
{
};

//! What the drivers of the test classes share: each creates a new T.
template <typename T>
class TestCreator : public P21RM_Driver<T>
{
public:
  boost::intrusive_ptr<P21Schema_BaseEntity> CreateEntity() const override { return new T(); }
};

//! The driver of the test record T; the test defines ReadAttributes for each T.
template <typename T>
class TestDriver : public TestCreator<T>
{
public:
  void ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                       const P21RM_ParserContext& theContext, bool theWithSupertypes) const override;
};

//! The driver of the typed test value T: its one value, unless the parentheses are empty.
template <typename T>
class TestValueDriver : public TestCreator<T>
{
public:
  void ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                       const P21RM_ParserContext& theContext, bool) const override
  {
    if (!P21RM_ParserHelper::SkipIfEmpty (theSource)) {
      P21RM_ParserHelper::ParseImpl (theSource, static_cast<T&> (theEntity).Value(), theContext);
    }
  }
};

template <>
void TestDriver<TestNode>::ReadAttributes (boost::string_view&, P21Schema_BaseEntity&, const P21RM_ParserContext&,
                                           bool) const;
template <>
void TestDriver<TestRaw>::ReadAttributes (boost::string_view&, P21Schema_BaseEntity&, const P21RM_ParserContext&,
                                          bool) const;
template <>
void TestDriver<TestThrow>::ReadAttributes (boost::string_view&, P21Schema_BaseEntity&, const P21RM_ParserContext&,
                                            bool) const;

//! Entities in insertion order, the way a schema's model takes them from the parser.
class TestModel
{
public:
  //! Instances may reference each other in cycles: the references go first.
  ~TestModel()
  {
    for (const P21Schema_EntityHandle& anEntity : Entities) {
      if (auto* aNode = dynamic_cast<TestNode*> (anEntity.get())) {
        aNode->Next.reset();
        aNode->Value.SetEntity (nullptr);
        aNode->Refs.clear();
      }
    }
  }

  bool InsertParsedEntity (std::uint64_t theRank, const P21Schema_EntityHandle& theEntity)
  {
    Ranks.push_back (theRank);
    Entities.push_back (theEntity);
    return true;
  }

  template <typename T>
  T* Find (std::uint64_t theRank) const
  {
    for (std::size_t i = 0; i < Ranks.size(); ++i) {
      if (Ranks[i] == theRank) {
        return dynamic_cast<T*> (Entities[i].get());
      }
    }
    return nullptr;
  }

  std::vector<std::uint64_t> Ranks;
  std::vector<P21Schema_EntityHandle> Entities;
};

//! Keeps a copy of the header text it is given.
class TestExtractor : public P21RM_FileHeaderExtractor
{
public:
  void SetIt (const char* theBegin, const char* theEnd) override
  {
    Header.assign (theBegin, theEnd);
    ++Calls;
  }
  std::string Header;
  int Calls = 0;
};

}

namespace mirol {
namespace internal {

template <>
const P21RM_DriverRegistry& P21RM_Parser<p21rtest::TestModel>::GetDrivers();
template <>
const Base_String& P21RM_Parser<p21rtest::TestModel>::GetFormatName();
template <>
const std::vector<Base_String, Base_Allocator<Base_String>>& P21RM_Parser<p21rtest::TestModel>::GetCombinedBases();

}
}

namespace p21rtest {

//! The parser of the test schema, with a recording header extractor.
class TestParser : public P21RM_Parser<TestModel>
{
public:
  explicit TestParser (std::shared_ptr<Base_ReaderParametersImpl> theParameters = nullptr)
    : P21RM_Parser<TestModel> (std::make_shared<TestModel>(), std::move (theParameters))
  {
    SetHeaderExtractor (std::make_shared<TestExtractor>());
  }

  TestExtractor& Extractor() const { return static_cast<TestExtractor&> (*HeaderExtractor()); }

  //! The number of header calls seen when the context was made.
  mutable int CallsAtContext = -1;

protected:
  std::shared_ptr<P21RM_ParserContext> CreateContext() const override
  {
    CallsAtContext = Extractor().Calls;
    return P21RM_Parser<TestModel>::CreateContext();
  }
};

}

#endif
