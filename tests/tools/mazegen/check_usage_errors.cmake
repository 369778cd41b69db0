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
function(expect_usage_error args out err rc)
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
endfunction()

foreach(args IN LISTS cases)
  string(REPLACE "," ";" args "${args}")
  execute_process(COMMAND ${MAZEGEN} ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  expect_usage_error("${args}" "${out}" "${err}" "${rc}")
endforeach()

# An empty value is no number (it was read as 0); a list cannot carry an empty
# argument, so these are spelt out.
foreach(option --dims --size --seed --count)
  set(values --dims 3 --size 5 --seed 1 --count 1)
  list(FIND values ${option} at)
  math(EXPR at "${at} + 1")
  list(REMOVE_AT values ${at})
  list(REMOVE_ITEM values ${option})
  execute_process(COMMAND ${MAZEGEN} ${values} ${option} "" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  expect_usage_error("${option} ''" "${out}" "${err}" "${rc}")
  if(NOT err MATCHES "empty")
    message(FATAL_ERROR "mazegen ${option} '': the message does not say the value is empty: ${err}")
  endif()
endforeach()
