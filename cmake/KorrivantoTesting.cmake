# korrivanto_add_test(NAME name SOURCES ... [LIBS ...] [GUI] [ENV ...] [TIMEOUT s] [LABELS ...])
# Every test runs headless with the software scene graph, in UTC, with its own
# runtime, configuration and cache folders so tests never share a settings file.
function(korrivanto_add_test)
  cmake_parse_arguments(T "GUI" "NAME;TIMEOUT" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE korrivanto_native Qt5::Test ${T_LIBS})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  korrivanto_test_environment(${T_NAME} "${T_ENV}")
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# Environment shared by every test, plus extra KEY=VALUE entries.
function(korrivanto_test_environment test extra)
  set(home ${CMAKE_BINARY_DIR}/testhome/${test})
  file(MAKE_DIRECTORY ${home}/runtime)
  file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set_tests_properties(${test} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;TZ=UTC;LANG=C.UTF-8;QTWEBENGINE_DISABLE_SANDBOX=1;XDG_RUNTIME_DIR=${home}/runtime;HOME=${home};XDG_CONFIG_HOME=${home}/config;XDG_CACHE_HOME=${home}/cache;XDG_DATA_HOME=${home}/data;KORRIVANTO_API_URL=http://127.0.0.1:9;KORRIVANTO_RADIO_SERVER=127.0.0.1:9;KORRIVANTO_MAP_TILE_HOST=none;${extra}")
endfunction()

# korrivanto_add_quick_test(NAME name DIR folder [SOURCES ...] [LIBS ...] [TIMEOUT s] [LABELS ...])
# Qt Quick tests: the tst_*.qml files of DIR against the compiled front end,
# with the one shared set-up (tests/common/quicktestmain.cpp).
function(korrivanto_add_quick_test)
  cmake_parse_arguments(Q "" "NAME;DIR;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  set(extra "")
  if(Q_TIMEOUT)
    list(APPEND extra TIMEOUT ${Q_TIMEOUT})
  endif()
  if(Q_LABELS)
    list(APPEND extra LABELS ${Q_LABELS})
  endif()
  korrivanto_add_test(NAME ${Q_NAME}
    SOURCES ${PROJECT_SOURCE_DIR}/tests/common/quicktestmain.cpp ${Q_SOURCES}
    LIBS Qt5::QuickTest korrivanto_testcommon korrivanto_qml korrivanto_resources
      korrivanto_components ${Q_LIBS}
    ${extra})
  target_compile_definitions(${Q_NAME} PRIVATE
    QUICK_TEST_NAME="${Q_NAME}"
    QUICK_TEST_SOURCE_DIR="${Q_DIR}"
    KORRIVANTO_TEST_QML_DIR="${PROJECT_SOURCE_DIR}/tests/common/qml")
endfunction()
