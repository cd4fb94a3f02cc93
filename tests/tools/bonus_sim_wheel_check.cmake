# Runs bonus-sim on WHEEL twice with one seed and once with another; fails
# unless both runs of the seed print the same figures, the setup is echoed
# and each mean lies in its interval.
include(${CMAKE_CURRENT_LIST_DIR}/SimChecks.cmake)

sim_seeded_runs(first 31 32
  ${BONUS_SIM} --game ${WHEEL} --bonus-count 4 --multiplier 3 --special-bonus 2500 --friends 5 --runs 3000
  --threads 2)
sim_expect_values("${first}" game ${WHEEL} bonusCount 4 multiplier 3 specialBonus 2500 friends 5 runs 3000 seed 31)

if(WHEEL STREQUAL "sop")
  set(names Bombs Wilds Boosts)
else()
  set(names Multiplier SpinTotal)
endif()
foreach(name ${names})
  sim_expect_in_interval(mean "${first}" mean${name})
  if(NOT mean GREATER 0)
    message(FATAL_ERROR "mean${name} ${mean} is not above 0: ${first}")
  endif()
endforeach()

execute_process(COMMAND ${BONUS_SIM} --game ${WHEEL} --strategy perfect --runs 10 RESULT_VARIABLE refused
  OUTPUT_QUIET ERROR_QUIET)
if(NOT refused EQUAL 2)
  message(FATAL_ERROR "a wheel given a player ended with ${refused}, not 2")
endif()
