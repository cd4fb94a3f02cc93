# Runs bonus-sim on GAME twice with one seed and once with another, at two
# threads and the fourth tier; fails unless both runs of the seed print the
# same figures, every key is there and the mean lies in its interval and
# between the extremes. A game not built yet is refused.
function(run_sim seed out)
  execute_process(
    COMMAND ${BONUS_SIM} --game ${GAME} --bonus-count 4 --bet 300 --multiplier 5 --runs 2000 --seed ${seed}
      --threads 2
    OUTPUT_VARIABLE output
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "bonus-sim ended with ${status}: ${output}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

run_sim(21 first)
run_sim(21 again)
run_sim(22 other)
if(NOT first STREQUAL again)
  message(FATAL_ERROR "one seed, two outputs:\n${first}${again}")
endif()
if(first STREQUAL other)
  message(FATAL_ERROR "two seeds, one output:\n${first}")
endif()

foreach(pair "game;${GAME}" "bonusCount;4" "bet;300" "multiplier;5" "runs;2000" "seed;21")
  list(GET pair 0 key)
  list(GET pair 1 expected)
  string(JSON value GET "${first}" ${key})
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "\"${key}\" is ${value}, not ${expected}: ${first}")
  endif()
endforeach()
string(JSON mean GET "${first}" meanScore)
string(JSON low GET "${first}" meanScoreCi95 0)
string(JSON high GET "${first}" meanScoreCi95 1)
string(JSON least GET "${first}" minScore)
string(JSON most GET "${first}" maxScore)
if(low GREATER mean OR mean GREATER high OR least GREATER mean OR mean GREATER most OR NOT most GREATER 0)
  message(FATAL_ERROR "mean ${mean} outside [${low}, ${high}] or [${least}, ${most}]: ${first}")
endif()

execute_process(COMMAND ${BONUS_SIM} --game oz --runs 10 RESULT_VARIABLE refused OUTPUT_QUIET ERROR_QUIET)
if(NOT refused EQUAL 2)
  message(FATAL_ERROR "a game not built yet ended with ${refused}, not 2")
endif()
