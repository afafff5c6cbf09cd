# Runs the program and checks how it ends.
#   -DCOMMAND="<program>|<arg>|..."  the command line, "|" between words
#   -DWORKDIR=<dir>                 where it runs
#   -DEXPECT=ok|refused             exit status 0, or not 0
#   -DOUTPUT=<regex>                what its output (stdout and stderr) must contain, optional
string(REPLACE "|" ";" command "${COMMAND}")
file(MAKE_DIRECTORY "${WORKDIR}")
execute_process(COMMAND ${command} WORKING_DIRECTORY "${WORKDIR}" RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 120)
set(all "${out}${err}")
if(EXPECT STREQUAL "ok" AND NOT status EQUAL 0)
  message(FATAL_ERROR "expected to run, ended with ${status}:\n${all}")
elseif(EXPECT STREQUAL "refused" AND status EQUAL 0)
  message(FATAL_ERROR "expected a refusal, ran:\n${all}")
endif()
if(DEFINED OUTPUT AND NOT all MATCHES "${OUTPUT}")
  message(FATAL_ERROR "the output does not contain \"${OUTPUT}\":\n${all}")
endif()
