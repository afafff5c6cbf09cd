# Precompiled headers: the standard library and stable external headers only. A project header here would make
# every object depend on it, so touching it would rebuild the whole tree.
#
# Two headers are built, once per tree, and every C++ target reuses one of them: the library one, and the
# test one (the library one plus GoogleTest) for the targets that link GoogleTest themselves.
# quarnel_apply_pch() is called once every target exists.

# With the standard library from a precompiled header, GCC 12's optimiser reports its std::string operator+
# false positive (-Warray-bounds) as if it were our code, so optimised GCC builds parse the headers themselves.
set(quarnel_pch_default ON)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(quarnel_pch_default OFF)
endif()
option(QUARNEL_PCH "Precompile the standard library and external headers" ${quarnel_pch_default})

# ccache only caches objects built with a precompiled header with these settings (they replace the user's).
if(QUARNEL_PCH)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
  endif()
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()

set(QUARNEL_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdlib> <cstring> <filesystem> <fstream> <functional>
  <limits> <map> <memory> <optional> <set> <span> <sstream> <stdexcept> <string> <string_view> <unordered_map>
  <utility> <vector> <nlohmann/json.hpp>)

# The host targets only compile an empty file next to their header.
function(quarnel_pch_host name headers)
  set(empty ${PROJECT_BINARY_DIR}/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${empty} CONTENT "// Only here so that the precompiled header has a target.\n")
  add_library(${name} OBJECT ${empty})
  target_precompile_headers(${name} PRIVATE ${headers})
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

function(quarnel_pch_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    quarnel_pch_targets_in(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(quarnel_apply_pch)
  if(NOT QUARNEL_PCH)
    return()
  endif()
  find_package(nlohmann_json REQUIRED)
  quarnel_pch_host(quarnel_pch_lib "${QUARNEL_PCH_HEADERS}" nlohmann_json::nlohmann_json)
  if(TARGET GTest::gtest)
    quarnel_pch_host(quarnel_pch_test "${QUARNEL_PCH_HEADERS};<gtest/gtest.h>" nlohmann_json::nlohmann_json
                     GTest::gtest)
  endif()

  quarnel_pch_targets_in(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" OR target MATCHES "^quarnel_pch_")
      continue()
    endif()
    # GoogleTest's own compile definitions are part of what the test header was built with.
    get_target_property(links ${target} LINK_LIBRARIES)
    if(TARGET quarnel_pch_test AND "GTest::gtest" IN_LIST links)
      set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM quarnel_pch_test)
    else()
      set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM quarnel_pch_lib)
    endif()
  endforeach()
endfunction()
