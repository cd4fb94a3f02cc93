# Runs bonus-sim on GAME twice with one seed and once with another, at two
# threads and the fourth tier; fails unless both runs of the seed print the
# same figures, every key is there and the mean lies in its interval and
# between the extremes. A machine without a game is refused.
include(${CMAKE_CURRENT_LIST_DIR}/SimChecks.cmake)

sim_seeded_runs(first 21 22
  ${BONUS_SIM} --game ${GAME} --bonus-count 4 --bet 300 --multiplier 5 --runs 2000 --threads 2)
sim_expect_values("${first}" game ${GAME} bonusCount 4 bet 300 multiplier 5 runs 2000 seed 21)
sim_expect_in_interval(mean "${first}" meanScore)
string(JSON least GET "${first}" minScore)
string(JSON most GET "${first}" maxScore)
if(least GREATER mean OR mean GREATER most OR NOT most GREATER 0)
  message(FATAL_ERROR "mean ${mean} outside [${least}, ${most}]: ${first}")
endif()

execute_process(COMMAND ${BONUS_SIM} --game luxury --runs 10 RESULT_VARIABLE refused OUTPUT_QUIET ERROR_QUIET)
if(NOT refused EQUAL 2)
  message(FATAL_ERROR "a machine without a game ended with ${refused}, not 2")
endif()
