# Installs the build into a fresh prefix, checks the installed layout, and runs the installed program from
# another folder with its own content.  -DBUILD=<build dir> -DPREFIX=<empty folder to install into>
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" RESULT_VARIABLE status
                OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${err}")
endif()
foreach(installed bin/quarnel share/quarnel/content/Scenes/MainMenu.json share/applications/quarnel.desktop
                  share/icons/hicolor/256x256/apps/quarnel.png)
  if(NOT EXISTS "${PREFIX}/${installed}")
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
set(run "${CMAKE_COMMAND}" -DWORKDIR=${PREFIX}/elsewhere
        "-DCOMMAND=${PREFIX}/bin/quarnel|--headless|--frames|60|--data-dir|${PREFIX}/player")
execute_process(COMMAND ${run} -DEXPECT=ok -P "${CMAKE_CURRENT_LIST_DIR}/RunQuarnel.cmake" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed program does not run")
endif()
# Its content is the installed copy, not the source tree's: without the installed menu scene it fails.
file(REMOVE "${PREFIX}/share/quarnel/content/Scenes/MainMenu.json")
execute_process(COMMAND ${run} -DEXPECT=refused "-DOUTPUT=no scene file .Scenes/MainMenu" -P
                        "${CMAKE_CURRENT_LIST_DIR}/RunQuarnel.cmake" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed program does not read the installed content")
endif()
