# What the simulator checks share: a run of the tool, one seed's runs held
# against each other and another seed's, the setup echoed and a mean inside
# its interval. Each check script includes it.

# Runs the command ${ARGN} into `out`; fails when it does not end with 0.
function(sim_run out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    get_filename_component(tool "${ARGV1}" NAME)
    message(FATAL_ERROR "${tool} ended with ${status}: ${output}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

# Runs the command ${ARGN} twice with --seed `seed` and once with --seed
# `other_seed`; fails unless both runs of the seed print the same and the
# other seed prints something else. `out` takes the seed's output.
function(sim_seeded_runs out seed other_seed)
  sim_run(first ${ARGN} --seed ${seed})
  sim_run(again ${ARGN} --seed ${seed})
  sim_run(other ${ARGN} --seed ${other_seed})
  if(NOT first STREQUAL again)
    message(FATAL_ERROR "one seed, two outputs:\n${first}${again}")
  endif()
  if(first STREQUAL other)
    message(FATAL_ERROR "two seeds, one output:\n${first}")
  endif()
  set(${out} "${first}" PARENT_SCOPE)
endfunction()

# Fails unless the JSON object `json` holds each key of ${ARGN} (keys and
# values in turn) with the value after it.
function(sim_expect_values json)
  set(rest ${ARGN})
  while(rest)
    list(POP_FRONT rest key expected)
    string(JSON value GET "${json}" ${key})
    if(NOT value STREQUAL expected)
      message(FATAL_ERROR "\"${key}\" is ${value}, not ${expected}: ${json}")
    endif()
  endwhile()
endfunction()

# Fails unless the JSON object `json` holds `key` inside its interval
# "<key>Ci95"; `out` takes the value.
function(sim_expect_in_interval out json key)
  string(JSON value GET "${json}" ${key})
  string(JSON low GET "${json}" ${key}Ci95 0)
  string(JSON high GET "${json}" ${key}Ci95 1)
  if(low GREATER value OR value GREATER high)
    message(FATAL_ERROR "${key} ${value} outside its interval [${low}, ${high}]: ${json}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
