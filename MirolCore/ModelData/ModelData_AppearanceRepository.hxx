#ifndef ModelData_AppearanceRepository_HeaderFile
#define ModelData_AppearanceRepository_HeaderFile

#include <Base_Export.hxx>
#include <ModelData_Appearance.hxx>
#include <ModelData_Color.hxx>

#include <cstddef>
#include <memory>

namespace mirol {

namespace internal {
class ModelData_AppearanceRepositoryImpl;
}

//! Gives one shared appearance per distinct colour (exact equality of the four values).
//! Safe to use from several threads at once.
class MIROLCORE_EXPORT ModelData_AppearanceRepository
{
public:
  ModelData_AppearanceRepository();
  ~ModelData_AppearanceRepository();
  ModelData_AppearanceRepository (const ModelData_AppearanceRepository&) = delete;
  ModelData_AppearanceRepository& operator= (const ModelData_AppearanceRepository&) = delete;

  //! The appearance of theColor: the one made by the first insertion of an equal colour.
  ModelData_Appearance Insert (const ModelData_Color& theColor);

  //! The number of distinct colours inserted.
  std::size_t Size() const;

private:
  std::unique_ptr<internal::ModelData_AppearanceRepositoryImpl> myImpl;
};

}

#endif
