# zerrin_test(NAME SOURCES... LIBS ...): one GoogleTest executable registered with CTest.
# Tests run with the offscreen Qt platform and the C locale, as in CI. Each test gives the program
# a temporary folder of its own; XDG_DATA_HOME points into the build so that even a run that
# gives none never reaches the user's own library.
set(ZERRIN_CORPUS_DIR ${PROJECT_SOURCE_DIR}/../shared/corpus CACHE PATH
    "The sample novels that some tests read; the tests that need one skip when it is not there")
function(zerrin_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ZERRIN_CORPUS_DIR="${ZERRIN_CORPUS_DIR}"
    ZERRIN_PROGRAM_DIR="${ZERRIN_PROGRAM_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data-home")
endfunction()
