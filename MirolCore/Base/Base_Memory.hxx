#ifndef Base_Memory_HeaderFile
#define Base_Memory_HeaderFile

#include <Base_Export.hxx>

#include <cstddef>

extern "C" {

//! Allocates size bytes; answers null when the memory cannot be had.
MIROLCORE_EXPORT void* mirol_malloc (std::size_t size);

//! Returns memory obtained from mirol_malloc (null is accepted).
MIROLCORE_EXPORT void mirol_free (void* p);

}

#endif
