#ifndef IFCWM_EnumLiteral_HeaderFile
#define IFCWM_EnumLiteral_HeaderFile

#include <IFCSchema_Enums.hxx>

#include <cstddef>
#include <cstdint>

namespace mirol {
namespace internal {

//! The literal text of an enumeration value, for the writers.
class IFCWM_EnumLiteral
{
public:
  struct Text
  {
    const char* Data; //!< null when the value has no literal
    std::size_t Length;
  };

  //! The literal of theValue, without dots.
  template <class E> static Text Of (E theValue) noexcept;
  //! A log-once key of the type.
  template <class E> static std::size_t Key() noexcept;
  //! The type's name.
  template <class E> static const char* TypeName() noexcept;
};

}
}

#include <IFCWM_EnumLiterals.hxx>

#endif
