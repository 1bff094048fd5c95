# cmake -DSTRACE=… -DTRACE=file -DPROGRAM="program;args…" -P checktraffic.cmake
# Runs PROGRAM under strace, recording every connect and send, then fails on
# any IPv4 or IPv6 destination outside loopback. Unix and netlink sockets are local.
execute_process(
  COMMAND ${STRACE} -f -qq -e trace=connect,sendto,sendmsg,sendmmsg -o ${TRACE} ${PROGRAM}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the traced test failed (${result})")
endif()

file(STRINGS ${TRACE} lines REGEX "inet_addr\\(|inet_pton\\(")
set(outside "")
foreach(line IN LISTS lines)
  if(line MATCHES "inet_addr\\(\"([0-9.]+)\"\\)")
    set(address ${CMAKE_MATCH_1})
    if(NOT address MATCHES "^127\\.")
      list(APPEND outside "${line}")
    endif()
  elseif(line MATCHES "inet_pton\\(AF_INET6, \"([^\"]+)\"")
    set(address ${CMAKE_MATCH_1})
    if(NOT address STREQUAL "::1" AND NOT address MATCHES "^::ffff:127\\.")
      list(APPEND outside "${line}")
    endif()
  endif()
endforeach()
list(LENGTH lines traced)
if(outside)
  string(REPLACE ";" "\n" outside "${outside}")
  message(FATAL_ERROR "traffic past loopback:\n${outside}")
endif()
message(STATUS "${traced} loopback destinations, none outside")
