# The screens that say they hold typed text (a class deriving from
# menu::HeeftOngeslagenInvoer, in a header or a source file, with or without the namespace
# written out) are the screens shell/README.md lists as the ones the menu asks about, no
# more and no fewer.
# cmake -DSOURCE_DIR=<checkout> -P cmake/CheckComposingScreens.cmake
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(in_code "")
foreach(f IN LISTS sources)
  if(f MATCHES "^(build[^/]*|tests|bench|\\.[^/]*)/")
    continue()
  endif()
  file(READ ${SOURCE_DIR}/${f} text)
  # The base among the others of the class head, which may run over several lines.
  string(REGEX MATCHALL
         "(class|struct)[ \t\r\n]+[A-Za-z0-9_]+[^{;()]*[:,][ \t\r\n]*(public[ \t\r\n]+)?(virtual[ \t\r\n]+)?(::)?(tkr::)?(menu::)?HeeftOngeslagenInvoer[ \t\r\n]*[,{]"
         found "${text}")
  foreach(m IN LISTS found)
    string(REGEX REPLACE "^(class|struct)[ \t\r\n]+([A-Za-z0-9_]+).*" "\\2" name "${m}")
    list(APPEND in_code ${name})
  endforeach()
endforeach()

# The section runs from its heading to the next heading of any level; a "#" inside it
# (a number, a line of an example between fences) does not end it.
file(READ ${SOURCE_DIR}/shell/README.md guide)
string(REGEX REPLACE "\n```[^`]*\n```" "\n" guide "${guide}")
string(FIND "${guide}" "\n### Typed text in a composing screen\n" begin)
if(begin EQUAL -1)
  message(FATAL_ERROR "shell/README.md has no section \"Typed text in a composing screen\".")
endif()
# From the end of the heading line on.
math(EXPR begin "${begin} + 1")
string(SUBSTRING "${guide}" ${begin} -1 section)
string(FIND "${section}" "\n" kop)
string(SUBSTRING "${section}" ${kop} -1 section)
string(REGEX MATCH "\n#+ " next "${section}")
if(next)
  string(FIND "${section}" "${next}" end)
  string(SUBSTRING "${section}" 0 ${end} section)
endif()
string(REGEX MATCHALL "\n- [^\n]*\\(`[A-Za-z0-9_]+`\\)" items "${section}")
set(in_guide "")
foreach(i IN LISTS items)
  string(REGEX REPLACE ".*\\(`([A-Za-z0-9_]+)`\\).*" "\\1" name "${i}")
  list(APPEND in_guide ${name})
endforeach()

list(REMOVE_DUPLICATES in_code)
list(SORT in_code)
list(SORT in_guide)
if(NOT in_code STREQUAL in_guide)
  message(FATAL_ERROR "The composing screens in the code (${in_code}) differ from those "
                      "shell/README.md lists (${in_guide}).")
endif()
message(STATUS "Composing screens: ${in_code}")
