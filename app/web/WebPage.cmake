# The web page of the game (included by app/CMakeLists.txt in the web build), in <build>/app/web/:
# index.html, the game's script linkwell.js with its WebAssembly (linkwell.wasm), its threads'
# script (linkwell.worker.js) and the assets packed into one file (linkwell.data).
set(web_out ${CMAKE_CURRENT_BINARY_DIR}/web)
file(MAKE_DIRECTORY ${web_out})
add_executable(linkwell src/main_web.cpp web/WebProbes.cpp)
target_link_libraries(linkwell PRIVATE app)
target_include_directories(linkwell PRIVATE web)
set_target_properties(linkwell PROPERTIES
  OUTPUT_NAME linkwell SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_out})
target_link_options(linkwell PRIVATE
  # The levels, the catalogue, the translation sheets and the settings, packed into one download.
  "SHELL:--preload-file ${LINKWELL_ASSETS_DIR}@/assets"
  "SHELL:--exclude-file *.md"
  -sENVIRONMENT=web,worker
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMAXIMUM_MEMORY=1GB
  # The analytics writer's thread is ready at start, so starting it never waits for the page.
  -sPTHREAD_POOL_SIZE=2
  -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=FS)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${web_out}/index.html COPYONLY)
