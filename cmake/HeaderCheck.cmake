# tkr_header_check: compiles every header of the program and its tests alone,
# one file each, so a header that only compiled thanks to what a unity batch
# happened to include before it fails here. No sanitizers and no code
# generation to speak of, but still about a fifth of a cold build: it is part of
# the build with -DTKR_HEADER_CHECK=ON (CI sets it, through TKR_HEADER_CHECK=ON
# ./test), and otherwise built only when asked:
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
set(checks "")
foreach(header ${headers})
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
