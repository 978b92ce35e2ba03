# tkr_header_check: sees that every header of the program and its tests
# compiles alone, so a header that only compiled thanks to what a unity batch
# happened to include before it fails here. A header gets a file of its own
# here unless another unit already starts with it (below). No sanitizers and no
# code generation to speak of; it is part of the build with
# -DTKR_HEADER_CHECK=ON (CI sets it, through TKR_HEADER_CHECK=ON ./test), and
# otherwise built only when asked (with the libraries, which check the rest):
#   cmake --build build/test --target tkr_header_check
option(TKR_HEADER_CHECK "Compile every header on its own as part of the build" OFF)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
set(tops tests)
foreach(entry IN LISTS TKR_LAYERS)
  string(REGEX REPLACE "[:/].*" "" top "${entry}")
  list(APPEND tops ${top})
endforeach()
list(REMOVE_DUPLICATES tops)
set(globs "")
foreach(top ${tops})
  list(APPEND globs ${PROJECT_SOURCE_DIR}/${top}/*.h ${PROJECT_SOURCE_DIR}/${top}/*.hpp)
endforeach()
file(GLOB_RECURSE headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${globs})

# Most headers need no file of their own: a compilation unit that starts with
# an include of one of our headers (nothing but comments, and in a header
# `#pragma once` or its include guard, before it) compiles that header alone.
# Such units are the checks of other headers, along a chain as long as it goes
# (a chain that runs in a circle keeps its checks), and the first source of
# each unity batch of a library (tkr_library() lists them), which the build
# compiles anyway. So the check counts on the libraries being built, as they
# are in ./test.

# tkr_first_include(file var): the header (relative to the top folder) that
# `file` includes before anything else, or "" when it starts otherwise.
function(tkr_first_include file var)
  file(STRINGS ${file} lines REGEX "^[ \t]*[^ \t/]" LIMIT_COUNT 3)
  list(LENGTH lines count)
  set(first "")
  if(count GREATER 0)
    list(GET lines 0 first)
  endif()
  if(file MATCHES "\\.(h|hpp)$")
    set(first "")
    if(count GREATER 1)
      list(GET lines 0 line0)
      list(GET lines 1 line1)
      if(line0 MATCHES "^[ \t]*#[ \t]*pragma[ \t]+once[ \t]*$")
        set(first "${line1}")
      elseif(count GREATER 2 AND line0 MATCHES "^[ \t]*#[ \t]*ifndef[ \t]+([A-Za-z0-9_]+)[ \t]*$")
        set(guard ${CMAKE_MATCH_1})
        if(line1 MATCHES "^[ \t]*#[ \t]*define[ \t]+${guard}[ \t]*$")
          list(GET lines 2 first)
        endif()
      endif()
    endif()
  endif()
  set(${var} "" PARENT_SCOPE)
  if(first MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
    set(name ${CMAKE_MATCH_1})
    get_filename_component(dir ${file} DIRECTORY)
    # a quoted include looks beside the file first, then from the top folder
    foreach(candidate ${dir}/${name} ${PROJECT_SOURCE_DIR}/${name})
      if(EXISTS ${candidate})
        cmake_path(NORMAL_PATH candidate)
        file(RELATIVE_PATH found ${PROJECT_SOURCE_DIR} ${candidate})
        set(${var} ${found} PARENT_SCOPE)
        break()
      endif()
    endforeach()
  endif()
endfunction()

get_property(units GLOBAL PROPERTY TKR_UNIT_STARTS)
foreach(header ${headers})
  tkr_first_include(${PROJECT_SOURCE_DIR}/${header} first)
  if(first AND first IN_LIST headers)
    set(covered_by_${first} ${header})
  endif()
endforeach()
foreach(unit ${units})
  tkr_first_include(${unit} first)
  if(first AND first IN_LIST headers)
    set(covered_by_${first} ${unit})
  endif()
endforeach()

set(checks "")
foreach(header ${headers})
  set(at ${header})
  set(steps 0)
  list(LENGTH headers limit)
  while(DEFINED covered_by_${at} AND steps LESS limit)
    set(at ${covered_by_${at}})
    math(EXPR steps "${steps} + 1")
  endwhile()
  if(NOT at STREQUAL header AND NOT DEFINED covered_by_${at})
    continue()
  endif()
  set(check ${CMAKE_BINARY_DIR}/header_check/${header}.cpp)
  file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${header}\"\n" @ONLY)
  list(APPEND checks ${check})
endforeach()
if(TKR_HEADER_CHECK)
  add_library(tkr_header_check OBJECT ${checks})
else()
  add_library(tkr_header_check OBJECT EXCLUDE_FROM_ALL ${checks})
endif()
set_target_properties(tkr_header_check PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
target_include_directories(tkr_header_check PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(tkr_header_check PRIVATE Qt6::Widgets Qt6::Test SQLite::SQLite3)
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  target_link_libraries(tkr_header_check PRIVATE GTest::gtest GTest::gmock)
endif()
target_compile_options(tkr_header_check PRIVATE -O0 -g0 -Wall -Wextra)
