#ifndef IFCRM_Drivers_HeaderFile
#define IFCRM_Drivers_HeaderFile

#include <IFCBase_Export.hxx>
#include <P21RM_DriverRegistry.hxx>

namespace mirol {
namespace internal {

//! Fills the driver registry of the process with one read driver per keyword of
//! the IFC schema (entity types and typed values). Called by the module's one-time
//! initialisation; a repeated call keeps the drivers already registered and adds
//! the missing ones.
MIROLIFC_EXPORT void InitDrivers();

//! Inserts every read driver into theRegistry (generated from the schema table).
void IFCRM_RegisterDrivers (P21RM_DriverRegistry& theRegistry);

}
}

#endif
