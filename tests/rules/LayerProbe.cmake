# cmake -DCXX=compiler -DFLAGS=file -DPROBE=source -DEXPECT=fail|pass -P LayerProbe.cmake: compiles
# PROBE (syntax only) with the include flags of a layer's own target, read from FLAGS. A "fail"
# probe must fail because the header is not found, not for any other reason.
file(STRINGS ${FLAGS} flags)
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${PROBE}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "pass")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROBE} should compile with these flags:\n${out}")
  endif()
elseif(rc EQUAL 0)
  message(FATAL_ERROR "${PROBE} compiled: the include root lets an upper layer in")
elseif(NOT out MATCHES "No such file or directory")
  message(FATAL_ERROR "${PROBE} failed, but not for a missing header:\n${out}")
endif()
