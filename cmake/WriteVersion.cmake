# Writes the build information source (Orrery::Version) at build time; run with cmake -P.
#   -DSOURCE_DIR=...  the source tree (asked for its git commit and branch when it is a checkout)
#   -DOUTPUT=...      the .cpp file to write; replaced only when its text changes
#   -DPROJECT_VERSION=... -DIS_DEV=ON|OFF
# Without git, or outside a checkout, the commit and branch read UNKNOWN and the build number 0.

set(commit "UNKNOWN")
set(branch "UNKNOWN")
set(build_number "0")
find_program(GIT_PROGRAM git)
if(GIT_PROGRAM)
  execute_process(COMMAND ${GIT_PROGRAM} rev-parse --short=12 HEAD
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_QUIET
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(rc EQUAL 0 AND out)
    set(commit "${out}")
    execute_process(COMMAND ${GIT_PROGRAM} rev-list --count HEAD
      WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_QUIET
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(rc EQUAL 0 AND out)
      set(build_number "${out}")
    endif()
    execute_process(COMMAND ${GIT_PROGRAM} rev-parse --abbrev-ref HEAD
      WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_QUIET
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(rc EQUAL 0 AND out AND NOT out STREQUAL "HEAD")
      set(branch "${out}")
    endif()
  endif()
endif()

# The day of the build, in UTC (SOURCE_DATE_EPOCH, when set, fixes it for reproducible builds).
string(TIMESTAMP build_date "%Y-%m-%d" UTC)

if(IS_DEV)
  set(is_dev "true")
else()
  set(is_dev "false")
endif()

foreach(name commit branch)
  string(REPLACE "\\" "\\\\" ${name} "${${name}}")
  string(REPLACE "\"" "\\\"" ${name} "${${name}}")
endforeach()

set(text "// Written by cmake/WriteVersion.cmake at build time.
#include \"services/version/Version.h\"

namespace Orrery {

const char* const Version::ProjectVersion = \"${PROJECT_VERSION}\";
const char* const Version::BuildNumber = \"${build_number}\";
const char* const Version::Commit = \"${commit}\";
const char* const Version::Branch = \"${branch}\";
const char* const Version::BuildDate = \"${build_date}\";
const bool Version::IsDev = ${is_dev};

}  // namespace Orrery
")
file(WRITE "${OUTPUT}.tmp" "${text}")
configure_file("${OUTPUT}.tmp" "${OUTPUT}" COPYONLY)
file(REMOVE "${OUTPUT}.tmp")
