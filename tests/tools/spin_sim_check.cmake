# Runs spin-sim twice with one seed and once with another; fails unless both
# runs of the seed print the same figures and every key is present.
function(run_sim seed out)
  execute_process(
    COMMAND ${SPIN_SIM} --config ${CONFIG} --spins 3000 --seed ${seed} --threads ${THREADS} --lines 15
    OUTPUT_VARIABLE output
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "spin-sim ended with ${status}: ${output}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

run_sim(11 first)
run_sim(11 again)
run_sim(12 other)
if(NOT first STREQUAL again)
  message(FATAL_ERROR "one seed, two outputs:\n${first}${again}")
endif()
if(first STREQUAL other)
  message(FATAL_ERROR "two seeds, one output:\n${first}")
endif()

string(JSON spins GET "${first}" spins)
if(NOT spins EQUAL 3000)
  message(FATAL_ERROR "\"spins\" is ${spins}, not 3000")
endif()
string(JSON total_bet GET "${first}" totalBet)
# 15 lines at the opening bet of 500.
if(NOT total_bet EQUAL 22500000)
  message(FATAL_ERROR "\"totalBet\" is ${total_bet}, not 3000 x 15 x 500")
endif()
foreach(key totalWin rtp hitRate freeSpinRate bonusRate fiveOfAKindRate freeSpinsPlayed freeSpinWin)
  string(JSON value ERROR_VARIABLE missing GET "${first}" ${key})
  if(missing)
    message(FATAL_ERROR "no \"${key}\" in ${first}")
  endif()
endforeach()
string(JSON low GET "${first}" rtpCi95 0)
string(JSON high GET "${first}" rtpCi95 1)
string(JSON rtp GET "${first}" rtp)
if(low GREATER rtp OR rtp GREATER high)
  message(FATAL_ERROR "rtp ${rtp} outside its interval [${low}, ${high}]")
endif()
