# Runs spin-sim twice with one seed and once with another; fails unless both
# runs of the seed print the same figures and every key is present.
include(${CMAKE_CURRENT_LIST_DIR}/SimChecks.cmake)

sim_seeded_runs(first 11 12 ${SPIN_SIM} --config ${CONFIG} --spins 3000 --threads ${THREADS} --lines 15)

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
sim_expect_in_interval(rtp "${first}" rtp)
