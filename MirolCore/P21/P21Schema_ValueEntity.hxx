#ifndef P21Schema_ValueEntity_HeaderFile
#define P21Schema_ValueEntity_HeaderFile

namespace mirol {
namespace internal {

//! Marker base of every value holder, so that a typed value can be told
//! apart from an entity by a cross cast.
class P21Schema_ValueEntityBase
{
public:
  virtual ~P21Schema_ValueEntityBase() = default;
};

//! Holds the one value of a typed value (the second base of a typed-value class).
template <typename T>
class P21Schema_ValueEntity : public P21Schema_ValueEntityBase
{
public:
  using ValueType = T;

  P21Schema_ValueEntity() : myValue() {}

  const T& Value() const noexcept { return myValue; }
  T& Value() noexcept { return myValue; }

private:
  T myValue;
};

}
}

#endif
