# The web build: the game compiled to WebAssembly by Emscripten (configure with emcmake; see
# scripts/web). Included by the top-level CMakeLists before any folder.
#
# Nothing of the host can be linked into WebAssembly, so the host packages the folders ask for are
# stood in for here:
#   nlohmann_json  header-only: its headers alone, through a folder of links in the build tree
#                  (the host's /usr/include must not reach the compiler, its C library would win);
#   ICU            the browser's own Unicode tables (engine/backends/web/icu);
#   CaDiCaL        its header for the solver library's SAT step, and no library: the game links
#                  only the level rules, never the SAT search.
# The game runs its analytics writer on a thread of its own, so the build uses the browser's
# threads (web workers over shared memory); the page must then be served cross-origin isolated
# (scripts/web does).

set(LINKWELL_WEB ON)
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_SOURCE_DIR}/cmake/web)

add_compile_options(-pthread)
# The game catches exceptions (a translation sheet that cannot be read, a bad file): the browser
# build keeps them, where Emscripten's default would end the game at the first throw.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# A routine that awaits another hands over to it directly (symmetric transfer), which clang builds
# with WebAssembly's tail calls (in every current browser).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# libc++ 13 has coroutines only as std::experimental, which clang 14 calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-pthread)
# libc++ 13 has no floating-point to_chars and from_chars: the web backend supplies them.
add_compile_options(
  "SHELL:-include ${CMAKE_SOURCE_DIR}/engine/backends/web/compat/FloatingCharConv.h")

# Emscripten's linker runs JavaScript tools on the host's node, which needs Debian's acorn: Debian's
# own node finds it, a node from elsewhere is shown the folder.
find_path(LINKWELL_HOST_NODE_MODULES acorn/package.json
  PATHS /usr/share/nodejs /usr/lib/nodejs /usr/lib/node_modules NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(LINKWELL_HOST_NODE_MODULES)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${LINKWELL_HOST_NODE_MODULES})
endif()

set(web_headers ${CMAKE_BINARY_DIR}/web-host-headers)
file(MAKE_DIRECTORY ${web_headers})

# linkwell_web_host_header(NAME PATH): links the host's header (or header folder) PATH, found in
# the host's include folders, into the build tree's header folder.
function(linkwell_web_host_header var path)
  find_path(${var} ${path} PATHS /usr/local/include /usr/include NO_DEFAULT_PATH
            NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  string(REGEX REPLACE "/.*" "" first ${path})
  if(NOT EXISTS ${web_headers}/${first})
    file(CREATE_LINK ${${var}}/${first} ${web_headers}/${first} SYMBOLIC)
  endif()
endfunction()

linkwell_web_host_header(LINKWELL_HOST_NLOHMANN_JSON nlohmann/json.hpp)
set(nlohmann_json_DIR ${CMAKE_SOURCE_DIR}/cmake/web CACHE PATH "nlohmann_json for the web build" FORCE)
set(LINKWELL_WEB_HEADERS ${web_headers})

linkwell_web_host_header(LINKWELL_HOST_CADICAL cadical.hpp)
set(CADICAL_INCLUDE_DIR ${web_headers} CACHE PATH "CaDiCaL's header for the web build" FORCE)
set(cadical_none ${CMAKE_BINARY_DIR}/libcadical-none.a)
if(NOT EXISTS ${cadical_none})
  execute_process(COMMAND ${CMAKE_AR} qc ${cadical_none} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Could not make the empty CaDiCaL archive with ${CMAKE_AR}")
  endif()
endif()
set(CADICAL_LIBRARY ${cadical_none} CACHE FILEPATH "No CaDiCaL in the web build" FORCE)
