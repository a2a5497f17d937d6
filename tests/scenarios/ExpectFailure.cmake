# Runs the world with inputs that must make it fail, and checks that it fails
# the way it should: the exit status (1 unless STATUS says otherwise) and the
# expected line in what it prints. An exit status of 2 means the inputs were
# refused before the run, so the run must not have started.
#   cmake -DWORLD=... -DARGS=<arguments separated by |> [-DSTATUS=2] -DEXPECT=<regex> -P ExpectFailure.cmake
if(NOT DEFINED STATUS)
  set(STATUS 1)
endif()
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND ${WORLD} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "expected exit status ${STATUS}, got ${status}")
endif()
if(NOT "${output}${errors}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "the output does not name the failure: ${EXPECT}")
endif()
if(STATUS EQUAL 2 AND output MATCHES "services at")
  message(FATAL_ERROR "the run started although its inputs were refused")
endif()
