# nlohmann_json for the web build: the host's headers, linked into the build tree by
# cmake/LinkwellWeb.cmake (header-only, so nothing else is needed).
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${LINKWELL_WEB_HEADERS}")
endif()
set(nlohmann_json_FOUND TRUE)
