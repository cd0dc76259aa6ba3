/*
 * Condenses the messages a shape fixer left in its registrator into import errors. FixShapeRepairs
 * walks both message maps, AddKinds reduces each message to its kind through KindOf, and a set
 * merges repeats. AddErrorsFromFixShape then reports each kind once to the saver. How often a
 * repair occurred, and on which subshape, is lost on the way.
 */
#include <Base_ImportErrorHelper.hxx>

#include <Message_ListOfMsg.hxx>
#include <Message_Msg.hxx>
#include <ShapeExtend_DataMapOfShapeListOfMsg.hxx>
#include <ShapeExtend_DataMapOfTransientListOfMsg.hxx>
#include <ShapeExtend_MsgRegistrator.hxx>
#include <TCollection_AsciiString.hxx>

#include <algorithm>
#include <set>

namespace mirol {
namespace internal {

namespace {

//! The kind of repair a message of the fixer names: its code. Without a loaded message
//! file the text of a message is a fixed prefix followed by the code; a message found in
//! a loaded file is taken by its text.
std::string KindOf (const Message_Msg& theMessage)
{
  // Characters outside ASCII become '?', so texts that differ only in those count as one kind.
  const std::string aText = TCollection_AsciiString (theMessage.Original(), '?').ToCString();
  static const std::string THE_PREFIX = "Unknown message invoked with the keyword ";
  // For example, the prefix followed by "FixAdvFace.FixOrientation.MSG5" yields just that code. If
  // the library's wording differed, the full text would serve as the kind.
  if (aText.compare (0, THE_PREFIX.size(), THE_PREFIX) == 0) {
    return aText.substr (THE_PREFIX.size());
  }
  return aText;
}

void AddKinds (const Message_ListOfMsg& theMessages, std::set<std::string>& theKinds)
{
  for (Message_ListOfMsg::Iterator anIt (theMessages); anIt.More(); anIt.Next()) {
    const std::string aKind = KindOf (anIt.Value());
    if (!aKind.empty()) {
      theKinds.insert (aKind);
    }
  }
}

}

std::vector<std::string> Base_ImportErrorHelper::FixShapeRepairs (const Handle (ShapeFix_Shape)& theFixer)
{
  std::set<std::string> aKinds;
  if (!theFixer.IsNull()) {
    // DownCast gives null for a missing registrator as well as for one of another class, and both
    // then lead to an empty result.
    const Handle (ShapeExtend_MsgRegistrator) aRegistrator =
      Handle (ShapeExtend_MsgRegistrator)::DownCast (theFixer->MsgRegistrator());
    if (!aRegistrator.IsNull()) {
      // Messages are filed by shape or by transient object, so both maps must be read to catch
      // every kind.
      for (ShapeExtend_DataMapOfShapeListOfMsg::Iterator anIt (aRegistrator->MapShape()); anIt.More(); anIt.Next()) {
        AddKinds (anIt.Value(), aKinds);
      }
      for (ShapeExtend_DataMapOfTransientListOfMsg::Iterator anIt (aRegistrator->MapTransient()); anIt.More();
           anIt.Next()) {
        AddKinds (anIt.Value(), aKinds);
      }
    }
  }
  return std::vector<std::string> (aKinds.begin(), aKinds.end());
}

void Base_ImportErrorHelper::AddErrorsFromFixShape (const Handle (ShapeFix_Shape)& theFixer,
                                                    const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                                    const mirol::Base_UTF16String& theContext,
                                                    Base_ErrorSaver& theSaver)
{
  const TCollection_ExtendedString aContext = theContext.ToExtendedString();
  // All errors name the same entity and context; a fixer without messages saves none.
  for (const std::string& aKind : FixShapeRepairs (theFixer)) {
    const TCollection_ExtendedString aText (("Shape healing: " + aKind).c_str());
    theSaver.SaveImportError (theEntity, aText, aContext, aText);
  }
}

}
}
