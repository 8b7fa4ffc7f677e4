# Locales for the tests, compiled into the build folder.
# Tests that need one set LOCPATH=${TESSARON_LOCPATH} in their environment and
# depend on the target test_locales.
set(TESSARON_LOCPATH ${CMAKE_BINARY_DIR}/locale)
set(TESSARON_TEST_LOCALES en_US.UTF-8 de_DE.UTF-8 ps_AF.UTF-8 ko_KR.UTF-8)
add_custom_command(
  OUTPUT ${TESSARON_LOCPATH}/.stamp
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/make-locales.sh ${TESSARON_LOCPATH} ${TESSARON_TEST_LOCALES}
  COMMAND ${CMAKE_COMMAND} -E touch ${TESSARON_LOCPATH}/.stamp
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make-locales.sh
  COMMENT "Compiling test locales")
add_custom_target(test_locales ALL DEPENDS ${TESSARON_LOCPATH}/.stamp)
