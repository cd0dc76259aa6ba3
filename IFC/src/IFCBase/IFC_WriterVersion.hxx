#ifndef IFC_WriterVersion_HeaderFile
#define IFC_WriterVersion_HeaderFile

#include <cstdint>

namespace mirol {

//! The schema of a written file, as IFC_WriterParameters names it (IFC_WriterParameters
//! derives from this class): the settings record and the writer below the front end use it.
struct IFC_WriterVersion
{
  //! Any 32-bit value can be stored; a writer writes only IFC2X3 and IFC4.
  enum VersionType : std::int32_t
  {
    IFC2X3 = 0,
    IFC4 = 1
  };
};

}

#endif
