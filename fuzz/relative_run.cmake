# Runs a fuzz target as one would by hand: from a fresh folder, with two jobs
# and a corpus folder given by a relative path. Fails unless both jobs' logs
# are left in that folder and the corpus received inputs.
# cmake -DFUZZER=... -DSEEDS=... -DFOLDER=... -P relative_run.cmake
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER}/corpus)
execute_process(
  COMMAND ${FUZZER} -jobs=2 -workers=2 -max_total_time=3 -print_final_stats=0 corpus ${SEEDS}
  WORKING_DIRECTORY ${FOLDER}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fuzz target ended with ${result}")
endif()
foreach(log fuzz-0.log fuzz-1.log)
  if(NOT EXISTS ${FOLDER}/${log})
    message(FATAL_ERROR "${log} is missing from the folder the fuzzer was started in")
  endif()
endforeach()
file(GLOB inputs ${FOLDER}/corpus/*)
if(NOT inputs)
  message(FATAL_ERROR "the relative corpus folder received no inputs")
endif()
