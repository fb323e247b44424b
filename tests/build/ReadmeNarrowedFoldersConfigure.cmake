# The README's narrowed build configures: its LINKWELL_FOLDERS brings the folders they need, and
# a folder that links one missing from the list fails while configuring, not at link time.
#   cmake -DSOURCE_DIR=<clone> -DWORK_DIR=<scratch folder> -P ReadmeNarrowedFoldersConfigure.cmake

cmake_minimum_required(VERSION 3.25)

# The README's command line, configure part only, into a scratch folder of this test.
file(STRINGS ${SOURCE_DIR}/README.md lines REGEX "^cmake --preset .*-DLINKWELL_FOLDERS=")
list(LENGTH lines found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "the README shows ${found} narrowed build commands, expected one")
endif()
list(GET lines 0 line)
string(REGEX REPLACE " *&&.*" "" configure "${line}")
string(REGEX REPLACE "-B +[^ ]+" "-B ${WORK_DIR}" configure "${configure}")
# The folder list holds semicolons, which a CMake argument list cannot carry: it goes in through
# an initial cache file instead.
if(NOT configure MATCHES "-DLINKWELL_FOLDERS=\"([^\"]*)\"")
  message(FATAL_ERROR "the README's narrowed build does not quote its folder list: ${configure}")
endif()
set(folders "${CMAKE_MATCH_1}")
string(REGEX REPLACE " -DLINKWELL_FOLDERS=\"[^\"]*\"" "" rest "${configure}")
separate_arguments(arguments UNIX_COMMAND "${rest}")
list(POP_FRONT arguments)  # "cmake"

file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}-folders.cmake "set(LINKWELL_FOLDERS \"${folders}\" CACHE STRING \"\")\n")
execute_process(COMMAND ${CMAKE_COMMAND} ${arguments} -C ${WORK_DIR}-folders.cmake
                        -DLINKWELL_BENCHMARKS=OFF
                WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the README's narrowed build does not configure:\n${configure}\n${output}")
endif()
# "engine;app" needs the game's libraries between them.
if(NOT output MATCHES "Linkwell folders: [a-z;]*board")
  message(FATAL_ERROR "the narrowed build did not bring the folders the game needs:\n${output}")
endif()
file(REMOVE_RECURSE ${WORK_DIR} ${WORK_DIR}-folders.cmake)
message(STATUS "configured: ${configure}")
