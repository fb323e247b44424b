# ICU for the web build: the few calls the game makes, answered from the browser's own Unicode
# tables by engine/backends/web/icu (target engine_web_icu).
foreach(component ${ICU_FIND_COMPONENTS})
  if(NOT TARGET ICU::${component})
    add_library(ICU::${component} INTERFACE IMPORTED)
    set_target_properties(ICU::${component} PROPERTIES INTERFACE_LINK_LIBRARIES engine_web_icu)
  endif()
  set(ICU_${component}_FOUND TRUE)
endforeach()
set(ICU_FOUND TRUE)
