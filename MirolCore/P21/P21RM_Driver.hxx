#ifndef P21RM_Driver_HeaderFile
#define P21RM_Driver_HeaderFile

#include <P21RM_BaseDriver.hxx>

namespace mirol {
namespace internal {

//! The driver of class T; adds nothing to the base.
template <typename T>
class P21RM_Driver : public P21RM_BaseDriver
{
};

}
}

#endif
