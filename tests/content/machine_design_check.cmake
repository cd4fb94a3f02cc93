# Plays a few thousand spins of one machine design with spin-sim: the design
# must load, win something, pay free spins and start bonus games.
execute_process(
  COMMAND ${SPIN_SIM} --config ${CONFIG} --spins 20000 --seed 5 --threads 2
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "spin-sim refused ${CONFIG} (${status}): ${errors}")
endif()
foreach(key hitRate freeSpinRate bonusRate)
  string(JSON value GET "${output}" ${key})
  if(NOT value GREATER 0)
    message(FATAL_ERROR "${CONFIG}: ${key} is ${value}: ${output}")
  endif()
endforeach()
# A short run lands well inside a broad band around the tuned return.
string(JSON rtp GET "${output}" rtp)
if(rtp LESS 0.6 OR rtp GREATER 1.4)
  message(FATAL_ERROR "${CONFIG}: a return of ${rtp} is far from the tuned band: ${output}")
endif()
