# Shared build rules: one static library per folder, one test executable per folder.

# ccache caches compilations that use the precompiled headers only with these
# sloppiness settings and -fpch-preprocess.
find_program(TKR_CCACHE ccache)
if(TKR_CCACHE)
  set(TKR_LAUNCHER ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${TKR_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${TKR_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${TKR_LAUNCHER})
endif()

set(CMAKE_AUTOMOC ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

add_library(tkr_options INTERFACE)
target_compile_options(tkr_options INTERFACE -Wall -Wextra)
target_include_directories(tkr_options INTERFACE ${PROJECT_SOURCE_DIR})
if(TKR_CCACHE)
  target_compile_options(tkr_options INTERFACE -fpch-preprocess)
endif()
if(TKR_SANITIZE)
  target_compile_options(tkr_options INTERFACE -fsanitize=address,undefined
                         -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tkr_options INTERFACE -fsanitize=address,undefined)
endif()

# One precompiled header of each kind, built once and reused by every target of
# that kind (a header per target costs minutes of CPU and gigabytes of disk).
file(WRITE ${CMAKE_BINARY_DIR}/tkr_pch_empty.cpp "")
function(tkr_pch_holder name)
  add_library(${name} STATIC ${CMAKE_BINARY_DIR}/tkr_pch_empty.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PUBLIC tkr_options ${ARGN})
endfunction()
tkr_pch_holder(tkr_pch_std)
target_precompile_headers(tkr_pch_std PRIVATE <string> <vector> <map> <memory>)
tkr_pch_holder(tkr_pch_qt Qt6::Widgets)
target_precompile_headers(tkr_pch_qt PRIVATE <QtWidgets> <string> <vector> <map>)

# tkr_subdirs(): add every sub-folder that has a CMakeLists.txt.
function(tkr_subdirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# tkr_library(name [QT] [SHARED] SOURCES ... DEPS ...)
#   QT: the library uses Qt Widgets (gets the Qt precompiled header).
function(tkr_library name)
  cmake_parse_arguments(A "QT;SHARED" "" "SOURCES;DEPS" ${ARGN})
  if(A_SHARED)
    add_library(${name} SHARED ${A_SOURCES})
  else()
    add_library(${name} STATIC ${A_SOURCES})
  endif()
  target_link_libraries(${name} PUBLIC tkr_options ${A_DEPS})
  if(A_QT)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    target_precompile_headers(${name} REUSE_FROM tkr_pch_qt)
  else()
    target_precompile_headers(${name} REUSE_FROM tkr_pch_std)
  endif()
endfunction()

# tkr_test(name [QT] SOURCES ... DEPS ...): one GoogleTest executable, run by ctest.
function(tkr_test name)
  cmake_parse_arguments(A "QT" "" "SOURCES;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE tkr_options ${A_DEPS} GTest::gtest GTest::gmock
                        tkr_testsupport)
  if(A_QT)
    target_link_libraries(${name} PRIVATE tkr_qtestmain Qt6::Widgets Qt6::Test)
    target_precompile_headers(${name} PRIVATE <QtWidgets> <QtTest> <gtest/gtest.h>)
  else()
    target_link_libraries(${name} PRIVATE tkr_testmain)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <string> <vector>)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TKR_SOURCE_DIR=${PROJECT_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    TIMEOUT 900)
endfunction()

# tkr_bench(name [PLAIN] SOURCES ... DEPS ...): a benchmark executable (built with -DTKR_BENCH=ON);
#   Google Benchmark's main unless PLAIN (a program with a main of its own).
function(tkr_bench name)
  cmake_parse_arguments(A "PLAIN" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_PLAIN)
    target_link_libraries(${name} PRIVATE tkr_options ${A_DEPS})
  else()
    target_link_libraries(${name} PRIVATE tkr_options ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  endif()
endfunction()
