// Fuzzes the geometry conversion of one element. The input is not a file but a list of edits
// of a small valid file (THE_TEMPLATE, geometry of many kinds under one proxy): each edit
// picks a number, a reference or a list of the template and replaces it (a number by an
// extreme, a tiny, a negative or an arbitrary value; a reference by another instance,
// which may be of another class or the entity itself; a list by one with an item dropped or
// repeated, or by an empty list). The edited file is read and every body item of the proxy
// is converted through a fresh generator. A crash, a sanitizer report, a hang (libFuzzer's
// -timeout) or an exception out of the conversion is a fault; a failure reported on an item
// is not. With MIROL_FUZZ_PRINT set, the edited file is printed to stderr.

#include <Base_GeneratorV2.hxx>
#include <Base_Logger.hxx>
#include <Base_UTF16String.hxx>
#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_Paste.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_Parser.hxx>
#include <IFCSchema_IfcProduct.hxx>
#include <IFCSchema_IfcProductRepresentation.hxx>
#include <IFCSchema_IfcRepresentation.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include "FuzzInputFile.hxx"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace mirol;
using namespace mirol::internal;

const char* const THE_TEMPLATE = R"(ISO-10303-21;
HEADER;
FILE_DESCRIPTION((''),'2;1');
FILE_NAME('geometry.ifc','2026-01-01T00:00:00',(''),(''),'','','');
FILE_SCHEMA(('IFC4'));
ENDSEC;
DATA;
#1=IFCCARTESIANPOINT((0.,0.,0.));
#2=IFCAXIS2PLACEMENT3D(#1,$,$);
#3=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#2,$);
#4=IFCDIRECTION((0.,0.,1.));
#5=IFCDIRECTION((1.,0.,0.));
#6=IFCCARTESIANPOINT((0.,0.));
#7=IFCAXIS2PLACEMENT2D(#6,$);
#10=IFCRECTANGLEPROFILEDEF(.AREA.,$,#7,2.,1.);
#11=IFCEXTRUDEDAREASOLID(#10,#2,#4,3.);
#12=IFCISHAPEPROFILEDEF(.AREA.,$,#7,0.2,0.3,0.01,0.02,0.005,$,$);
#13=IFCEXTRUDEDAREASOLID(#12,#2,#4,2.);
#14=IFCCARTESIANPOINTLIST2D(((0.,0.),(1.,0.),(2.,1.),(1.,2.),(0.,1.)),$);
#15=IFCINDEXEDPOLYCURVE(#14,(IFCLINEINDEX((1,2)),IFCARCINDEX((2,3,4)),IFCLINEINDEX((4,5,1))),$);
#16=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#15);
#17=IFCCARTESIANPOINT((5.,0.,0.));
#18=IFCAXIS1PLACEMENT(#17,#5);
#19=IFCREVOLVEDAREASOLID(#16,#2,#18,1.5);
#20=IFCCARTESIANPOINT((0.,0.,1.));
#21=IFCAXIS2PLACEMENT3D(#20,#4,#5);
#22=IFCPLANE(#21);
#23=IFCCARTESIANPOINT((-1.,-1.));
#24=IFCCARTESIANPOINT((1.,-1.));
#25=IFCCARTESIANPOINT((1.,1.));
#26=IFCPOLYLINE((#23,#24,#25,#23));
#27=IFCPOLYGONALBOUNDEDHALFSPACE(#22,.F.,#21,#26);
#28=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#11,#27);
#29=IFCBLOCK(#2,0.5,0.5,0.5);
#30=IFCBOOLEANRESULT(.DIFFERENCE.,#28,#29);
#31=IFCCENTERLINEPROFILEDEF(.AREA.,$,#26,0.05);
#32=IFCEXTRUDEDAREASOLID(#31,#2,#4,1.);
#33=IFCRECTANGLEHOLLOWPROFILEDEF(.AREA.,$,#7,1.,1.,0.1,$,$);
#34=IFCEXTRUDEDAREASOLID(#33,#2,#4,1.);
#35=IFCSWEPTDISKSOLID(#15,0.1,$,$,$);
#36=IFCHALFSPACESOLID(#22,.T.);
#37=IFCBOOLEANRESULT(.DIFFERENCE.,#29,#36);
#40=IFCSHAPEREPRESENTATION(#3,'Body','SweptSolid',(#13,#19,#30,#32,#34,#35,#37));
#41=IFCPRODUCTDEFINITIONSHAPE($,$,(#40));
#42=IFCBUILDINGELEMENTPROXY('0000000000000000000001',$,'proxy',$,$,$,#41,$,$);
ENDSEC;
END-ISO-10303-21;
)";

enum class TokenKind { Number, Reference, List };

struct Token
{
  std::size_t Begin, End; // [Begin, End) in the text; for a list, the '(' and past its ')'
  TokenKind Kind;
};

//! The numbers, references and lists inside the DATA section of theText.
std::vector<Token> Tokenise (const std::string& theText)
{
  std::vector<Token> aTokens;
  const std::size_t aData = theText.find ("DATA;");
  std::vector<std::size_t> anOpen;
  bool isString = false;
  for (std::size_t i = aData; i < theText.size(); ++i) {
    const char aChar = theText[i];
    if (isString) {
      isString = aChar != '\'';
      continue;
    }
    if (aChar == '\'') {
      isString = true;
    } else if (aChar == '(') {
      anOpen.push_back (i);
    } else if (aChar == ')' && !anOpen.empty()) {
      aTokens.push_back (Token { anOpen.back(), i + 1, TokenKind::List });
      anOpen.pop_back();
    } else if (aChar == '#' && i > 0 && theText[i - 1] != '\n') {
      std::size_t j = i + 1;
      while (j < theText.size() && std::isdigit (static_cast<unsigned char> (theText[j]))) {
        ++j;
      }
      aTokens.push_back (Token { i, j, TokenKind::Reference });
      i = j - 1;
    } else if ((std::isdigit (static_cast<unsigned char> (aChar)) || aChar == '-')
               && (theText[i - 1] == '(' || theText[i - 1] == ',')) {
      std::size_t j = i + 1;
      while (j < theText.size() && std::strchr ("0123456789.E-+", theText[j]) != nullptr) {
        ++j;
      }
      aTokens.push_back (Token { i, j, TokenKind::Number });
      i = j - 1;
    }
  }
  return aTokens;
}

const char* const THE_NUMBERS[] = {"0.",      "-0.",        "1.",    "-1.",   "1.E308",  "-1.E308", "1.E306",
                                   "1.E-308", "4.9E-324",   "1.E12", "1.E15", "6.78",    "6.283185307179586",
                                   "1.E10",   "-6.78",      "2",     "0",     "3",       "2147483647",
                                   "-2147483648", "1.E-7", "1.0000001"};

//! theText with the edits that theData describes (four bytes an edit).
std::string Edit (std::string theText, const std::uint8_t* theData, std::size_t theSize)
{
  for (std::size_t anEdit = 0; anEdit + 4 <= theSize && anEdit < 64; anEdit += 4) {
    const std::vector<Token> aTokens = Tokenise (theText);
    if (aTokens.empty()) {
      break;
    }
    const Token& aToken = aTokens[(theData[anEdit] | (theData[anEdit + 1] << 8)) % aTokens.size()];
    const std::uint8_t aChoice = theData[anEdit + 2];
    const std::uint8_t aValue = theData[anEdit + 3];
    std::string aReplacement;
    switch (aToken.Kind) {
      case TokenKind::Number:
        if (aChoice % 4 == 0) {
          char aBuffer[32];
          std::snprintf (aBuffer, sizeof (aBuffer), "%.17g", (static_cast<int> (aValue) - 128) / 16.0);
          aReplacement = aBuffer;
          if (aReplacement.find_first_of (".e") == std::string::npos) {
            aReplacement += ".";
          }
        } else {
          aReplacement = THE_NUMBERS[aValue % (sizeof (THE_NUMBERS) / sizeof (THE_NUMBERS[0]))];
        }
        break;
      case TokenKind::Reference:
        aReplacement = aChoice % 8 == 0 ? std::string ("$") : "#" + std::to_string (aValue % 44);
        break;
      case TokenKind::List: {
        // The items of the list at its own level.
        const std::string aList = theText.substr (aToken.Begin + 1, aToken.End - aToken.Begin - 2);
        std::vector<std::string> anItems;
        int aDepth = 0;
        std::size_t aStart = 0;
        for (std::size_t i = 0; i <= aList.size(); ++i) {
          if (i == aList.size() || (aList[i] == ',' && aDepth == 0)) {
            anItems.push_back (aList.substr (aStart, i - aStart));
            aStart = i + 1;
          } else if (aList[i] == '(') {
            ++aDepth;
          } else if (aList[i] == ')') {
            --aDepth;
          }
        }
        const std::size_t anIndex = aValue % anItems.size();
        switch (aChoice % 3) {
          case 0:
            anItems.erase (anItems.begin() + static_cast<std::ptrdiff_t> (anIndex));
            break;
          case 1:
            anItems.insert (anItems.begin() + static_cast<std::ptrdiff_t> (anIndex), anItems[anIndex]);
            break;
          default:
            anItems.clear();
            break;
        }
        aReplacement = "(";
        for (std::size_t i = 0; i < anItems.size(); ++i) {
          aReplacement += (i > 0 ? "," : "") + anItems[i];
        }
        aReplacement += ")";
        break;
      }
    }
    theText.replace (aToken.Begin, aToken.End - aToken.Begin, aReplacement);
  }
  return theText;
}

}

// Open CASCADE's boolean operations leak some of their own objects on degenerate solids (a
// prism of a profile of zero width cut by a block leaks as much without this module's code
// around it), and its allocator's frames carry no stack to tell one leak from another: leaks
// of memory taken through Open CASCADE's memory manager are not reported. Every other
// allocation is still checked.
extern "C" const char* __lsan_default_suppressions()
{
  return "leak:Standard_MMgrRaw::Allocate\n";
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
  Base_Logger::GlobalInstance().SetConsoleOutput (false);
  InitDrivers();
  fuzzinput::InitInput ("fuzz_geometry", ".ifc");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* theData, std::size_t theSize)
{
  const std::string aText = Edit (THE_TEMPLATE, theData, theSize);
  if (std::getenv ("MIROL_FUZZ_PRINT") != nullptr) {
    std::fputs (aText.c_str(), stderr); // the edited file, to replay a finding by hand
  }
  if (!fuzzinput::WriteInput (reinterpret_cast<const std::uint8_t*> (aText.data()), aText.size())) {
    return 0;
  }
  const std::shared_ptr<IFC_ReaderParametersImpl> aParameters = std::make_shared<IFC_ReaderParametersImpl>();
  IFCRM_Parser aParser (aParameters);
  try {
    if (!aParser.Parse (Base_UTF16String (fuzzinput::InputPath()))) {
      return 0;
    }
  } catch (const std::exception&) {
    return 0; // an edit that breaks the file's structure: not the conversion's business
  }
  for (const IFCBase_ModelEntry& anEntry : aParser.Model()->Entities()) {
    const auto* aProduct = dynamic_cast<const IFCSchema_IfcProduct*> (anEntry.Entity.get());
    if (aProduct == nullptr || !aProduct->Representation || !*aProduct->Representation) {
      continue;
    }
    for (const auto& aRepresentation : (*aProduct->Representation)->Representations) {
      if (!aRepresentation) {
        continue;
      }
      for (const auto& anItem : aRepresentation->Items) {
        if (!anItem) {
          continue;
        }
        // Metres into millimetres and degrees into radians, as a file in those units.
        const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCG_GeneratorHelper::Create (
          Base_UTF16String(), aParameters, nullptr, 1e-5, 1000.0, 3.14159265358979323846 / 180.0);
        Handle (Standard_Transient) aResult;
        PasteEntity (*aGenerator, anItem, aResult);
      }
    }
    break; // one element
  }
  return 0;
}
