# cookie_shuffled_runs(TARGET [COST N] [SEEDS N...]): besides one CTest test per GoogleTest case (each its own
# process), run the whole binary as one process in a shuffled order, once per fixed seed, so state
# that one test leaves behind for another shows. The seed is in the test's name and gtest prints it;
# `TARGET --gtest_shuffle --gtest_random_seed=N` replays a failure.
set(COOKIE_SHUFFLE_SEEDS 1 2 3 CACHE STRING "Seeds of the shuffled single-process test runs")
function(cookie_shuffled_runs name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "COST" "SEEDS")
  if(NOT arg_COST)
    set(arg_COST 0)
  endif()
  if(NOT arg_SEEDS)
    set(arg_SEEDS ${COOKIE_SHUFFLE_SEEDS})
  endif()
  foreach(seed IN LISTS arg_SEEDS)
    add_test(NAME ${name}.shuffled.seed${seed} COMMAND ${name} --gtest_shuffle
      --gtest_random_seed=${seed} --gtest_filter=-*Soak*)
    set_tests_properties(${name}.shuffled.seed${seed} PROPERTIES LABELS shuffled TIMEOUT 900 COST ${arg_COST})
  endforeach()
endfunction()
