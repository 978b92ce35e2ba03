# A close's answer dropped by mistake fails the build, also through a port's virtual close
# (which the compiler does not warn about by itself), and dropped on purpose with (void)
# it compiles.
# cmake -DCXX=<compiler> -DOPTIONS=<compile options> -DINCLUDES=<include folders>
#       -DSOURCE=<SluitAntwoord.cpp> -P SluitAntwoordCheck.cmake
set(args -std=c++20 -fsyntax-only -fPIC)
foreach(optie ${OPTIONS})
  list(APPEND args ${optie})
endforeach()
foreach(map ${INCLUDES})
  list(APPEND args -I${map})
endforeach()

execute_process(COMMAND ${CXX} ${args} -DDROP_MET_VOID ${SOURCE}
                RESULT_VARIABLE uit OUTPUT_VARIABLE tekst ERROR_VARIABLE tekst)
if(NOT uit EQUAL 0)
  message(FATAL_ERROR "The closes with their answer dropped by (void) do not compile:\n${tekst}")
endif()

execute_process(COMMAND ${CXX} ${args} ${SOURCE}
                RESULT_VARIABLE uit OUTPUT_VARIABLE tekst ERROR_VARIABLE tekst)
if(uit EQUAL 0)
  message(FATAL_ERROR "A close's answer dropped without (void) compiles.")
endif()
# Each dropped line of the source is an error of its own.
file(STRINGS ${SOURCE} regels)
set(nummer 0)
foreach(regel IN LISTS regels)
  math(EXPR nummer "${nummer} + 1")
  if(regel MATCHES "^ +DROP\\(")
    if(NOT tekst MATCHES "SluitAntwoord\\.cpp:${nummer}:[0-9]+: error: ignoring return value")
      message(FATAL_ERROR "Line ${nummer} (${regel}) drops a close's answer without failing:\n${tekst}")
    endif()
  endif()
endforeach()
