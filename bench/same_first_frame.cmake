# SPDX-License-Identifier: MIT
# The benchmark's baseline is fair only if it shows what the game shows: runs both programs
# on the offscreen platform at ratios 1 and 2 and compares their first frames, byte for byte.
# Usage: cmake -DGAME=... -DBASELINE=... -DOUT=DIR -P same_first_frame.cmake
file(MAKE_DIRECTORY ${OUT})
foreach(scale 1 2)
  foreach(program GAME BASELINE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_SCALE_FACTOR=${scale}
      ${${program}} --frame ${OUT}/${program}-${scale}.png
      WORKING_DIRECTORY ${OUT} RESULT_VARIABLE status TIMEOUT 600)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${${program}} --frame at ratio ${scale} gave ${status}")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/GAME-${scale}.png ${OUT}/BASELINE-${scale}.png
    RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "the baseline's first frame at ratio ${scale} differs from the game's (${OUT})")
  endif()
endforeach()
