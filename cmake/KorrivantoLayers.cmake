# The native code is a stack of static libraries, one per source folder:
#
#   core <- api <- workers <- radio, healthcard <- bridge <- app
#   core <- desktop <- app
#
# Each layer links every layer below it PRIVATE and exposes only its own
# folder, so a header of a layer above (or of a sibling) is not on the include
# path: including it fails to compile. Sources include headers as "folder/file.h";
# the include root of a layer is a build folder holding one link, named after
# the layer, to the source folder, so the repository root is never on the path.
set(KORRIVANTO_LAYERS core api workers radio healthcard desktop bridge app)
set(KORRIVANTO_BELOW_core "")
set(KORRIVANTO_BELOW_api core)
set(KORRIVANTO_BELOW_workers core api)
set(KORRIVANTO_BELOW_radio core api workers)
set(KORRIVANTO_BELOW_healthcard core api workers)
set(KORRIVANTO_BELOW_desktop core)
set(KORRIVANTO_BELOW_bridge core api workers radio healthcard)
set(KORRIVANTO_BELOW_app core api workers radio healthcard desktop bridge)

# korrivanto_add_layer(name SOURCES ... [LIBS ...]): called from the layer's folder.
# LIBS are what the layer's own headers need (Qt modules, component libraries).
function(korrivanto_add_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT name IN_LIST KORRIVANTO_LAYERS)
    message(FATAL_ERROR "${name} is not in the layer table (cmake/KorrivantoLayers.cmake)")
  endif()
  set(target korrivanto_${name})
  add_library(${target} STATIC ${L_SOURCES})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT IS_SYMLINK ${root}/${name})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
  foreach(below ${KORRIVANTO_BELOW_${name}})
    target_link_libraries(${target} PRIVATE korrivanto_${below})
  endforeach()
  target_link_libraries(${target} PUBLIC ${L_LIBS})
  # For the layering check: one header of the layer and its source folder.
  list(FILTER L_SOURCES INCLUDE REGEX "\\.h$")
  list(GET L_SOURCES 0 header)
  set_target_properties(${target} PROPERTIES
    KORRIVANTO_PROBE_HEADER ${name}/${header}
    KORRIVANTO_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
