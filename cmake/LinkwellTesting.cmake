# linkwell_add_test(NAME name SOURCES ... LIBS ...)
# One GoogleTest program per folder of tests; every TEST becomes its own CTest case.
find_package(GTest REQUIRED)
include(GoogleTest)

function(linkwell_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(${T_NAME} PRIVATE
    LINKWELL_TEST_ASSETS_DIR="${LINKWELL_ASSETS_DIR}"
    LINKWELL_TEST_FIXTURES_DIR="${LINKWELL_FIXTURES_DIR}")
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "LINKWELL_LOOPBACK_ONLY=1;ASAN_OPTIONS=halt_on_error=1:detect_leaks=1;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
endfunction()

# linkwell_add_benchmark(NAME name SOURCES ... LIBS ...)
function(linkwell_add_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Every test stays on this machine: ctest reads this file before it runs any test and passes the
# variable on to each one, plain add_test() cases and discovered GoogleTest cases alike.
file(WRITE ${CMAKE_BINARY_DIR}/LinkwellTestEnvironment.cmake "set(ENV{LINKWELL_LOOPBACK_ONLY} 1)\n")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
             ${CMAKE_BINARY_DIR}/LinkwellTestEnvironment.cmake)
