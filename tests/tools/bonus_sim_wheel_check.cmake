# Runs bonus-sim on WHEEL twice with one seed and once with another; fails
# unless both runs of the seed print the same figures, the setup is echoed
# and each mean lies in its interval.
function(run_sim seed out)
  execute_process(
    COMMAND ${BONUS_SIM} --game ${WHEEL} --bonus-count 4 --multiplier 3 --special-bonus 2500 --friends 5
      --runs 3000 --seed ${seed} --threads 2
    OUTPUT_VARIABLE output
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "bonus-sim ended with ${status}: ${output}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

run_sim(31 first)
run_sim(31 again)
run_sim(32 other)
if(NOT first STREQUAL again)
  message(FATAL_ERROR "one seed, two outputs:\n${first}${again}")
endif()
if(first STREQUAL other)
  message(FATAL_ERROR "two seeds, one output:\n${first}")
endif()

foreach(pair "game;${WHEEL}" "bonusCount;4" "multiplier;3" "specialBonus;2500" "friends;5" "runs;3000" "seed;31")
  list(GET pair 0 key)
  list(GET pair 1 expected)
  string(JSON value GET "${first}" ${key})
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "\"${key}\" is ${value}, not ${expected}: ${first}")
  endif()
endforeach()

if(WHEEL STREQUAL "sop")
  set(names Bombs Wilds Boosts)
else()
  set(names Multiplier SpinTotal)
endif()
foreach(name ${names})
  string(JSON mean GET "${first}" mean${name})
  string(JSON low GET "${first}" mean${name}Ci95 0)
  string(JSON high GET "${first}" mean${name}Ci95 1)
  if(low GREATER mean OR mean GREATER high OR NOT mean GREATER 0)
    message(FATAL_ERROR "mean${name} ${mean} outside [${low}, ${high}]: ${first}")
  endif()
endforeach()

execute_process(COMMAND ${BONUS_SIM} --game ${WHEEL} --strategy perfect --runs 10 RESULT_VARIABLE refused
  OUTPUT_QUIET ERROR_QUIET)
if(NOT refused EQUAL 2)
  message(FATAL_ERROR "a wheel given a player ended with ${refused}, not 2")
endif()
