/*
 * Stores a colour in a shared appearance object and keeps a table that hands out one appearance
 * per distinct colour. Insert looks the colour up through ColorHash and ColorEqual, which both
 * reduce each value to KeyBits, so they agree on what counts as equal. One mutex guards the table
 * for lookups, insertions and the size.
 */
#include <ModelData_Appearance.hxx>
#include <ModelData_AppearanceRepository.hxx>

#include <Base_Allocator.hxx>
#include <Base_SharedRecord.hxx>

#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace mirol {

namespace internal {

//! The colour of an appearance.
class MIROLCORE_EXPORT ModelData_AppearanceImpl : public Base_PublicObjectImpl
{
public:
  explicit ModelData_AppearanceImpl (const ModelData_Color& theColor) : Color (theColor) {}
  ModelData_Color Color;
};

namespace {

//! A colour value as a key: -0 and 0 are one value, every NaN is one value.
std::uint32_t KeyBits (float theValue) noexcept
{
  // -0 compares equal to 0 but has other bits, so both get the key 0.
  if (theValue == 0.f) {
    return 0;
  }
  // NaN is unequal to itself; without one common key such a colour would never be found again and
  // each insertion would add an entry.
  if (std::isnan (theValue)) {
    return 0x7fc00000u;
  }
  std::uint32_t aBits;
  std::memcpy (&aBits, &theValue, sizeof aBits);
  return aBits;
}

struct ColorHash
{
  std::size_t operator() (const ModelData_Color& theColor) const noexcept
  {
    std::uint64_t aHash = 1469598103934665603ull;
    for (int i = 0; i < 4; ++i) {
      // Each value is mixed in turn, so the order of the four counts.
      aHash = (aHash ^ KeyBits (theColor.Value (i))) * 1099511628211ull;
    }
    return static_cast<std::size_t> (aHash);
  }
};

struct ColorEqual
{
  bool operator() (const ModelData_Color& theLeft, const ModelData_Color& theRight) const noexcept
  {
    for (int i = 0; i < 4; ++i) {
      if (KeyBits (theLeft.Value (i)) != KeyBits (theRight.Value (i))) {
        return false;
      }
    }
    return true;
  }
};

}

class ModelData_AppearanceRepositoryImpl
{
public:
  std::mutex Mutex;
  std::unordered_map<ModelData_Color, ModelData_Appearance, ColorHash, ColorEqual,
                     Base_Allocator<std::pair<const ModelData_Color, ModelData_Appearance>>>
    Appearances;
};

}

ModelData_Appearance::ModelData_Appearance (const ModelData_Color& theColor)
  : Base_PublicObject (internal::Base_MakeShared<internal::ModelData_AppearanceImpl> (theColor))
{
}

bool ModelData_Appearance::ToColor (ModelData_Color& theColor) const noexcept
{
  const auto* anImpl = static_cast<const internal::ModelData_AppearanceImpl*> (SharedImpl().get());
  // A default-made handle has no object.
  if (!anImpl) {
    return false;
  }
  theColor = anImpl->Color;
  return true;
}

ModelData_AppearanceRepository::ModelData_AppearanceRepository()
  : myImpl (new internal::ModelData_AppearanceRepositoryImpl())
{
}

// Defined here, where the implementation class is complete, as unique_ptr needs to delete it.
ModelData_AppearanceRepository::~ModelData_AppearanceRepository() = default;

ModelData_Appearance ModelData_AppearanceRepository::Insert (const ModelData_Color& theColor)
{
  // Held over both search and insertion, so two threads cannot each add the same colour.
  std::lock_guard<std::mutex> aLock (myImpl->Mutex);
  auto anIter = myImpl->Appearances.find (theColor);
  if (anIter == myImpl->Appearances.end()) {
    anIter = myImpl->Appearances.emplace (theColor, ModelData_Appearance (theColor)).first;
  }
  return anIter->second;
}

std::size_t ModelData_AppearanceRepository::Size() const
{
  std::lock_guard<std::mutex> aLock (myImpl->Mutex);
  return myImpl->Appearances.size();
}

}
