# Which top-level folders a configure builds. LINKWELL_FOLDERS may name a few; each brings the
# folders it links (LINKWELL_NEEDS_<folder>), so that `-DLINKWELL_FOLDERS=app` builds the game.

# The folders each folder's libraries link, directly.
set(LINKWELL_NEEDS_platform engine)
set(LINKWELL_NEEDS_framework engine platform)
set(LINKWELL_NEEDS_localization engine)
set(LINKWELL_NEEDS_board framework platform localization tools)
set(LINKWELL_NEEDS_progression framework board localization services)
set(LINKWELL_NEEDS_services framework platform localization)
set(LINKWELL_NEEDS_app engine framework localization board progression services)

# linkwell_resolve_folders(OUT "folder;...") sets OUT to the named folders and all they need, in
# the order of LINKWELL_ALL_FOLDERS (lowest first).
function(linkwell_resolve_folders out requested)
  set(wanted "")
  set(queue ${requested})
  while(queue)
    list(POP_FRONT queue dir)
    if(NOT dir IN_LIST LINKWELL_ALL_FOLDERS)
      message(FATAL_ERROR "LINKWELL_FOLDERS names '${dir}', which is not one of: ${LINKWELL_ALL_FOLDERS}")
    endif()
    if(NOT dir IN_LIST wanted)
      list(APPEND wanted ${dir})
      list(APPEND queue ${LINKWELL_NEEDS_${dir}})
    endif()
  endwhile()
  set(ordered "")
  foreach(dir ${LINKWELL_ALL_FOLDERS})
    if(dir IN_LIST wanted)
      list(APPEND ordered ${dir})
    endif()
  endforeach()
  if(NOT ordered STREQUAL LINKWELL_ALL_FOLDERS)
    message(STATUS "Linkwell folders: ${ordered}")
  endif()
  set(${out} ${ordered} PARENT_SCOPE)
endfunction()

function(_linkwell_targets_under dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _linkwell_targets_under(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# linkwell_check_links(): every plain library name a target links is a target of this configure
# (or a system library), so that a folder missing from LINKWELL_NEEDS_<folder> fails here, when
# configuring, and not at the end of a long build.
function(linkwell_check_links)
  set(system_libraries dl m pthread rt)
  _linkwell_targets_under(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_property(links TARGET ${target} PROPERTY LINK_LIBRARIES)
    foreach(item ${links})
      if(item MATCHES "::|/|^-|^\\$<" OR item IN_LIST system_libraries OR TARGET ${item})
        continue()
      endif()
      message(FATAL_ERROR "${target} links '${item}', which this configure does not build "
                          "(LINKWELL_FOLDERS=${LINKWELL_FOLDERS}): add the folder that builds it "
                          "to LINKWELL_NEEDS_<folder> in cmake/LinkwellFolders.cmake")
    endforeach()
  endforeach()
endfunction()
