# Schema-wide support of the entity model (reaching and releasing the references of an
# instance of any class, the guarded walk's visitor), generated from the schema table.
set(MIROL_MODEL_SUPPORT_GENERATOR ${CMAKE_CURRENT_SOURCE_DIR}/schema/gen_model_support.py)
set(MIROL_MODEL_SUPPORT_OUTPUTS
  ${MIROLIFC_GENERATED_DIR}/IFCBase_EntityReferences.cxx
  ${MIROLIFC_GENERATED_DIR}/IFCBase_GuardedVisitor.hxx
  ${MIROLIFC_GENERATED_DIR}/IFCBase_GuardedVisitor.cxx)

add_custom_command(
  OUTPUT ${MIROL_MODEL_SUPPORT_OUTPUTS}
  COMMAND ${Python3_EXECUTABLE} ${MIROL_MODEL_SUPPORT_GENERATOR} ${MIROLIFC_GENERATED_DIR}
  DEPENDS ${MIROL_MODEL_SUPPORT_GENERATOR}
          ${CMAKE_CURRENT_SOURCE_DIR}/schema/schema_table.py
          ${CMAKE_CURRENT_SOURCE_DIR}/schema/schema.txt
  COMMENT "Generating the entity-model support"
  VERBATIM)
add_custom_target(mirol_model_support_generated DEPENDS ${MIROL_MODEL_SUPPORT_OUTPUTS})
list(APPEND MIROLIFC_GENERATED_SOURCES
  ${MIROLIFC_GENERATED_DIR}/IFCBase_EntityReferences.cxx
  ${MIROLIFC_GENERATED_DIR}/IFCBase_GuardedVisitor.cxx)

add_dependencies(mirol_model_support_generated mirol_schema_generated)
set_property(GLOBAL APPEND PROPERTY MIROL_EXTRA_TEST_DEPENDS_MirolIFC_IFCBase_tests mirol_schema_generated)
# The entity-model tests trace their walks with the schema's tracing visitor.
set_property(GLOBAL APPEND PROPERTY MIROL_EXTRA_TEST_SOURCES_MirolIFC_IFCBase_tests
  ${MIROLIFC_GENERATED_DIR}/tests/IFCSchema_TracingVisitor.cxx)
