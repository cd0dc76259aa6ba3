// The conversions that are not written yet: each leaves the entity empty, so the paste
// fails and the caller reports the object. A family that gets its conversions moves
// their definitions into its own source (the curves and surfaces: IFCWGGeom).

#include <IFCWGTopo_Drivers.hxx>

namespace mirol {
namespace internal {

#define IFCWGTOPO_PENDING_SHAPE(T, N)                                                                                 \
  template <>                                                                                                         \
  void IFCWG_ShapeDriver<T, N>::ConvertShape (const TopoDS_Shape&, Entity&, Base_GDriverContext&,                     \
                                              IFCWGTopo_GeneratorContext&)                                            \
  {                                                                                                                   \
  }
IFCWGTOPO_SHAPE_DRIVERS (IFCWGTOPO_PENDING_SHAPE)

}
}
