# cmake -DSOURCE_DIR=… -DVERSION=… -P checkversion.cmake
# The version is written once, in the top CMakeLists.txt; everything else reads
# KORRIVANTO_VERSION (C++) or programVersion (Qt Quick tests).
cmake_minimum_required(VERSION 3.16)
string(REPLACE "." "\\." pattern "${VERSION}")
set(pattern "(^|[^0-9.])${pattern}([^0-9]|$)")
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.qml ${SOURCE_DIR}/*.js
  ${SOURCE_DIR}/*.json ${SOURCE_DIR}/*.md ${SOURCE_DIR}/*.sh ${SOURCE_DIR}/*.txt ${SOURCE_DIR}/*.cmake
  ${SOURCE_DIR}/*.xml ${SOURCE_DIR}/*.in ${SOURCE_DIR}/*.desktop)
# The scripts at the top have no extension.
list(APPEND files package run test)
set(found "")
foreach(file ${files})
  if(file MATCHES "^(build|build-[^/]*|dist|node_modules|\\.git)/" OR file MATCHES "/node_modules/"
     OR file STREQUAL "CMakeLists.txt" OR NOT EXISTS ${SOURCE_DIR}/${file})
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "${pattern}")
  if(lines)
    list(APPEND found "${file}: ${lines}")
  endif()
endforeach()
if(found)
  list(JOIN found "\n" found)
  message(FATAL_ERROR "The version ${VERSION} is written outside the top CMakeLists.txt:\n${found}")
endif()
message(STATUS "${VERSION} is written once")
