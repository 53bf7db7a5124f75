# zerrin_test(NAME SOURCES... LIBS ...): one GoogleTest executable registered with CTest.
# Tests run with the offscreen Qt platform and the C locale, as in CI.
function(zerrin_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ZERRIN_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus"
    ZERRIN_PROGRAM_DIR="${ZERRIN_PROGRAM_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C")
endfunction()
