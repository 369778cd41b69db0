# SPDX-License-Identifier: MIT
# Bad arguments (each case a comma-separated argument list): exit status 2 and one line on stderr, nothing on stdout.
set(cases
  "--dims,1,--size,5,--seed,1,--count,1"
  "--dims,5,--size,5,--seed,1,--count,1"
  "--dims,3,--size,2,--seed,1,--count,1"
  "--dims,3,--size,11,--seed,1,--count,1"
  "--dims,3,--size,5,--seed,1,--count,0"
  "--dims,3,--size,5,--seed,1,--count,-4"
  "--dims,three,--size,5,--seed,1,--count,1"
  "--dims,3,--size,5,--seed,x1,--count,1"
  "--dims,3,--size,5,--seed,-1,--count,1"
  "--dims,3,--size,5,--seed,4294967296,--count,1"
  "--dims,3,--size,5,--count,1"
  "--dims,3,--size,5,--seed,1,--count,1,--colour")
foreach(args IN LISTS cases)
  string(REPLACE "," ";" args "${args}")
  execute_process(COMMAND ${MAZEGEN} ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "mazegen ${args}: exit ${rc}, expected 2")
  endif()
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "mazegen ${args} printed: ${out}")
  endif()
  string(REGEX MATCHALL "\n" newlines "${err}")
  list(LENGTH newlines count)
  if(NOT count EQUAL 1 OR NOT err MATCHES "^usage: mazegen ")
    message(FATAL_ERROR "mazegen ${args}: expected one usage line, got: ${err}")
  endif()
endforeach()
