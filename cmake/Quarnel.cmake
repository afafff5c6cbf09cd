# quarnel_library(<name> SOURCES <files...> [DEPS <targets...>])
# Makes the static library quarnel_<name>; headers are included from the repository root
# ("platform/ecs/Context.h").
function(quarnel_library name)
  cmake_parse_arguments(arg "" "" "SOURCES;DEPS" ${ARGN})
  add_library(quarnel_${name} STATIC ${arg_SOURCES})
  target_include_directories(quarnel_${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(quarnel_${name} PUBLIC ${arg_DEPS})
endfunction()

# quarnel_tests(<name> SOURCES <files...> [DEPS <targets...>] [LABEL <area>] [COST <seconds>])
# One GoogleTest executable test_<name>, its cases labelled with the area (default: the name). COST marks an
# executable whose cases include long ones: ctest starts them first, so they do not finish last on a fresh tree
# (afterwards ctest keeps its own timings).
function(quarnel_tests area)
  cmake_parse_arguments(arg "" "LABEL;COST" "SOURCES;DEPS" ${ARGN})
  set(label ${area})
  if(arg_LABEL)
    set(label ${arg_LABEL})
  endif()
  set(cost "")
  if(arg_COST)
    set(cost COST ${arg_COST})
  endif()
  add_executable(test_${area} ${arg_SOURCES})
  target_link_libraries(test_${area} PRIVATE ${arg_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # CMake 3.25 splits a list-valued ENVIRONMENT here, so it carries one variable; the test command sets
  # SDL_AUDIODRIVER=dummy for the whole run.
  gtest_discover_tests(test_${area}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${label} ENVIRONMENT "QUARNEL_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${cost})
endfunction()
