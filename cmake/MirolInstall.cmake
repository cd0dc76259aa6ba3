# The CMake package of an installed tree: find_package(MirolIFC) gives the imported targets
# MirolIFC::MirolIFC and MirolIFC::MirolCore (headers, libraries and their dependencies).
# The rules that install the libraries, their headers and mirol-ifc are beside each target.
include(CMakePackageConfigHelpers)

set(MIROL_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/MirolIFC)
set_target_properties(MirolCore PROPERTIES EXPORT_NAME MirolCore)
set_target_properties(MirolIFC PROPERTIES EXPORT_NAME MirolIFC INSTALL_RPATH "$ORIGIN")

install(EXPORT MirolIFCTargets NAMESPACE MirolIFC:: DESTINATION ${MIROL_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/MirolIFCConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/MirolIFCConfig.cmake INSTALL_DESTINATION ${MIROL_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/MirolIFCConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/MirolIFCConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/MirolIFCConfigVersion.cmake
  DESTINATION ${MIROL_PACKAGE_DIR})
