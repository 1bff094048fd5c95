# cmake -DBUILD_DIR=… -DLAYER=… -DSOURCE_DIR=… -DFORBIDDEN="probe=header;…" -P checklayer.cmake
# Builds the layer's probes: the allowed one must compile, each forbidden one
# must fail because its header is not on the layer's include path.

function(build_probe target result output)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${rc} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

build_probe(probe_${LAYER}_allowed rc out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${LAYER}: its own and lower layers' headers do not compile:\n${out}")
endif()
message(STATUS "${LAYER} includes its own and lower layers' headers")

foreach(entry ${FORBIDDEN})
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 probe)
  list(GET pair 1 header)
  build_probe(${probe} rc out)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${LAYER} can include \"${header}\": the layers do not hold")
  endif()
  string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${header}")
  if(NOT out MATCHES "${pattern}: No such file or directory")
    message(FATAL_ERROR "${probe} failed for another reason than the missing header:\n${out}")
  endif()
  message(STATUS "${LAYER} cannot include \"${header}\"")
endforeach()

# A relative include would step around the include path.
file(GLOB sources ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
  if(lines)
    message(FATAL_ERROR "${source} includes through \"../\": ${lines}")
  endif()
endforeach()
