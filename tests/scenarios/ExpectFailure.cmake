# Runs the world with a scenario that must fail, and checks that it fails the
# way it should: exit status 1 and the expected failure line in its summary.
#   cmake -DWORLD=... -DSCENARIO=... -DDATA=... -DSECONDS=... -DEXPECT=<regex> -P ExpectFailure.cmake
execute_process(COMMAND ${WORLD} --scenario ${SCENARIO} --data ${DATA} --seconds ${SECONDS}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "expected exit status 1, got ${status}")
endif()
if(NOT output MATCHES "${EXPECT}")
  message(FATAL_ERROR "the summary does not name the failure: ${EXPECT}")
endif()
