# The screens that say they hold typed text (a class deriving from
# menu::HeeftOngeslagenInvoer) are the screens shell/README.md lists as the ones the menu
# asks about, no more and no fewer.
# cmake -DSOURCE_DIR=<checkout> -P cmake/CheckComposingScreens.cmake
file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h)
set(in_code "")
foreach(h IN LISTS headers)
  if(h MATCHES "^(build|tests|bench)/")
    continue()
  endif()
  file(READ ${SOURCE_DIR}/${h} text)
  string(REGEX MATCHALL "class [A-Za-z0-9_]+[^{;]*public menu::HeeftOngeslagenInvoer" found "${text}")
  foreach(f IN LISTS found)
    string(REGEX REPLACE "^class ([A-Za-z0-9_]+).*" "\\1" name "${f}")
    list(APPEND in_code ${name})
  endforeach()
endforeach()

file(READ ${SOURCE_DIR}/shell/README.md guide)
string(REGEX MATCH "### Typed text in a composing screen[^#]*" section "${guide}")
string(REGEX MATCHALL "\n- [^\n]*\\(`[A-Za-z0-9_]+`\\)" items "${section}")
set(in_guide "")
foreach(i IN LISTS items)
  string(REGEX REPLACE ".*\\(`([A-Za-z0-9_]+)`\\).*" "\\1" name "${i}")
  list(APPEND in_guide ${name})
endforeach()

list(SORT in_code)
list(SORT in_guide)
if(NOT in_code STREQUAL in_guide)
  message(FATAL_ERROR "The composing screens in the code (${in_code}) differ from those "
                      "shell/README.md lists (${in_guide}).")
endif()
message(STATUS "Composing screens: ${in_code}")
