# Shared build rules: one static library per folder; the tests of a top folder
# go into one or two test executables (plain and Qt), compiled in a few unity
# batches across its folders; each folder's tests still run as a ctest test of
# their own.
#
# What keeps a cold build cheap: unity builds (a batch of sources compiled as
# one file), moc output compiled inside those batches, LLVM's linker, no
# precompiled headers (with unity batches they cost more to make and load than
# they save), ccache only where a cache exists already (on an empty cache it
# adds work), and the header check only when asked (cmake/HeaderCheck.cmake).

set(TKR_CCACHE AUTO CACHE STRING "Compile through ccache: ON, OFF, or AUTO (when its cache folder exists)")
set_property(CACHE TKR_CCACHE PROPERTY STRINGS ON OFF AUTO)
set(TKR_UNITY_BATCH 8 CACHE STRING "Sources per unity-build file (0: no unity build)")

find_program(TKR_CCACHE_PROGRAM ccache)
set(use_ccache OFF)
if(TKR_CCACHE_PROGRAM AND TKR_CCACHE STREQUAL "AUTO")
  execute_process(COMMAND ${TKR_CCACHE_PROGRAM} --get-config cache_dir
                  OUTPUT_VARIABLE cache_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(cache_dir AND IS_DIRECTORY "${cache_dir}")
    set(use_ccache ON)
  endif()
elseif(TKR_CCACHE_PROGRAM AND TKR_CCACHE)
  set(use_ccache ON)
endif()
if(use_ccache)
  set(CMAKE_C_COMPILER_LAUNCHER ${TKR_CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${TKR_CCACHE_PROGRAM})
endif()
message(STATUS "ccache: ${use_ccache}, unity batch: ${TKR_UNITY_BATCH}")

if(TKR_UNITY_BATCH GREATER 0)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${TKR_UNITY_BATCH})
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

# LLVM's linker links the sanitized test executables several times faster than
# GNU ld; tools/packages installs it, GNU ld serves where it is missing.
find_program(TKR_LLD ld.lld)
if(TKR_LLD)
  add_link_options(-fuse-ld=lld)
endif()

add_library(tkr_options INTERFACE)
# A result marked [[nodiscard]] (a close that may be refused answers whether the screen
# is gone) is acted on or dropped with (void) on purpose; dropping it by mistake fails
# the build.
target_compile_options(tkr_options INTERFACE -Wall -Wextra -Werror=unused-result)
target_include_directories(tkr_options INTERFACE ${PROJECT_SOURCE_DIR})
if(TKR_UNITY_BATCH GREATER 0)
  # A unity file includes the sources, so GCC takes a test fixture in an
  # anonymous namespace for one in a header and warns about every test of it.
  target_compile_options(tkr_options INTERFACE -Wno-subobject-linkage)
endif()
if(TKR_SANITIZE)
  target_compile_options(tkr_options INTERFACE -fsanitize=address,undefined
                         -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tkr_options INTERFACE -fsanitize=address,undefined)
endif()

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

# tkr_automoc(target sources...): runs moc on the header of the same name beside
# each source when it declares a Qt meta-object. The output is one more source of
# the target, so it goes into the unity batches with the rest instead of a
# compilation unit of its own; moc runs as a plain build step, without the
# per-target scan that AUTOMOC adds. A meta-object declared in a .cpp file is
# not supported: the class goes into a header.
function(tkr_automoc target)
  foreach(source ${ARGN})
    get_filename_component(path ${source} ABSOLUTE)
    get_filename_component(dir ${path} DIRECTORY)
    get_filename_component(base ${path} NAME_WE)
    foreach(candidate ${path} ${dir}/${base}.h ${dir}/${base}.hpp)
      if(EXISTS ${candidate})
        if(candidate MATCHES "\\.cpp$")
          # in a source only a line of its own counts, not a comment naming it
          set(pattern "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)")
        else()
          set(pattern "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
        endif()
        file(STRINGS ${candidate} found REGEX "${pattern}" LIMIT_COUNT 1)
        if(found AND candidate MATCHES "\\.cpp$")
          message(FATAL_ERROR "${candidate} declares a Qt meta-object: move the class into a header")
        elseif(found)
          file(RELATIVE_PATH include ${PROJECT_SOURCE_DIR} ${candidate})
          # beside its folder's other output, so two headers of one name in
          # different folders of one target do not meet
          file(RELATIVE_PATH sub ${CMAKE_CURRENT_SOURCE_DIR} ${dir})
          if(sub)
            set(output ${CMAKE_CURRENT_BINARY_DIR}/${sub}/moc_${base}.cpp)
          else()
            set(output ${CMAKE_CURRENT_BINARY_DIR}/moc_${base}.cpp)
          endif()
          add_custom_command(OUTPUT ${output}
            COMMAND Qt6::moc -f${include} -I${PROJECT_SOURCE_DIR} ${candidate} -o ${output}
            DEPENDS ${candidate} Qt6::moc
            COMMENT "moc ${include}" VERBATIM)
          target_sources(${target} PRIVATE ${output})
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# tkr_library(name [QT] [SHARED] SOURCES ... DEPS ...)
#   QT: the library uses Qt Widgets.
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
  endif()
  tkr_automoc(${name} ${A_SOURCES})
  # The sources that start a compilation unit: the first of each unity batch
  # (the batches follow the order of SOURCES), every source without them. The
  # header check leaves out the headers these include first (cmake/HeaderCheck.cmake).
  set(index 0)
  foreach(source ${A_SOURCES})
    if(source MATCHES "\\.(cpp|cc|cxx)$")
      if(index EQUAL 0)
        get_filename_component(path ${source} ABSOLUTE)
        set_property(GLOBAL APPEND PROPERTY TKR_UNIT_STARTS ${path})
      endif()
      if(TKR_UNITY_BATCH GREATER 0)
        math(EXPR index "(${index} + 1) % ${TKR_UNITY_BATCH}")
      endif()
    endif()
  endforeach()
endfunction()

# tkr_test(name [QT] SOURCES ... DEPS ...): the GoogleTest tests of one folder,
# run by ctest as test `name`. Their sources are compiled into the test
# executable of the top folder under tests/ (tests_<top> for plain tests,
# tests_<top>_qt for tests with QT, which run under a QApplication), in unity
# batches with the sources of the other folders of that executable: a handful
# of large compilation units per executable, not one per folder. `name` is an
# interface library that carries what the folder's sources need to the
# executable: give it INTERFACE compile definitions and add_dependencies() as
# for any target. SEPARATE names sources (of SOURCES) that do not compile
# beside others in one unit, say because of a `using namespace` whose names clash
# with those of another folder: they are compiled on their own, and the batches
# of the others stay as they were. Each ctest test runs its own test suites
# only, in a process of its own; a last ctest test per executable,
# `<executable>_rest`, runs whatever no folder's filter picked up, so no test is
# ever left out.
function(tkr_test name)
  cmake_parse_arguments(A "QT" "" "SOURCES;SEPARATE;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" top "${rel}")
  set(exe tests_${top})
  if(A_QT)
    set(exe ${exe}_qt)
  endif()

  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE tkr_options ${A_DEPS} GTest::gtest GTest::gmock tkr_testsupport)
  if(A_QT)
    target_link_libraries(${name} INTERFACE Qt6::Widgets Qt6::Test)
  endif()
  set(paths "")
  foreach(source ${A_SOURCES})
    get_filename_component(path ${source} ABSOLUTE)
    list(APPEND paths ${path})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TKR_TEST_SOURCES_${exe} ${paths})
  foreach(source ${A_SEPARATE})
    get_filename_component(path ${source} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY TKR_TEST_SEPARATE ${path})
  endforeach()

  # The test suites the sources define: TEST(Suite, ...), TEST_F, TEST_P and the typed forms.
  set(suites "")
  foreach(source ${A_SOURCES})
    get_filename_component(path ${source} ABSOLUTE)
    file(READ ${path} text)
    string(REGEX MATCHALL "(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([ \t\r\n]*[A-Za-z_][A-Za-z0-9_]*[ \t\r\n]*,"
           found "${text}")
    foreach(f ${found})
      string(REGEX REPLACE ".*\\([ \t\r\n]*([A-Za-z0-9_]+).*" "\\1" suite "${f}")
      list(APPEND suites ${suite})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(patterns "")
  foreach(suite ${suites})
    list(APPEND patterns "${suite}.*" "*/${suite}.*" "${suite}/*")
  endforeach()
  list(JOIN patterns ":" filter)
  if(filter STREQUAL "")
    set(filter "-*")
  endif()

  set_property(GLOBAL APPEND PROPERTY TKR_TEST_EXECUTABLES ${exe})
  set_property(GLOBAL APPEND PROPERTY TKR_TEST_PARTS_${exe} ${name})
  set_property(GLOBAL APPEND PROPERTY TKR_TEST_PATTERNS_${exe} ${patterns})
  # A suite in two folders of one executable would run twice, in two processes at once.
  foreach(suite ${suites})
    get_property(owner GLOBAL PROPERTY TKR_TEST_SUITE_${exe}_${suite})
    if(owner AND NOT owner STREQUAL name)
      message(FATAL_ERROR "Test suite ${suite} is in both ${owner} and ${name} (${exe}): rename one")
    endif()
    set_property(GLOBAL PROPERTY TKR_TEST_SUITE_${exe}_${suite} ${name})
  endforeach()
  set_property(GLOBAL PROPERTY TKR_TEST_QT_${exe} ${A_QT})
  add_test(NAME ${name} COMMAND $<TARGET_FILE:${exe}> --gtest_color=no --gtest_filter=${filter})
  tkr_test_properties(${name})
endfunction()

# The leak check at a test program's end reads the dynamic TLS of its threads; with the
# sanitizer's own tracking of __tls_get_addr it now and then takes a stale entry and ends the
# program ("Tracer caught signal 11") after every test passed. The tracking stays off
# (intercept_tls_get_addr=0) wherever the tests set ASAN_OPTIONS.
function(tkr_test_properties test)
  set_tests_properties(${test} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TKR_SOURCE_DIR=${PROJECT_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    TIMEOUT 900)
endfunction()

# tkr_xvfb_test(name executable filter): the tests of `filter` once more under a real X
# server (xvfb-run), where focus and pop-up lists behave as on a desktop; left out when
# xvfb-run is missing.
function(tkr_xvfb_test name exe filter)
  find_program(TKR_XVFB_RUN xvfb-run)
  if(TKR_XVFB_RUN)
    add_test(NAME ${name} COMMAND ${TKR_XVFB_RUN} -a $<TARGET_FILE:${exe}> --gtest_color=no --gtest_filter=${filter})
    set_tests_properties(${name} PROPERTIES TIMEOUT 900 ENVIRONMENT
      "QT_QPA_PLATFORM=xcb;TKR_SOURCE_DIR=${PROJECT_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:intercept_tls_get_addr=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
endfunction()

# tkr_test_executables(): makes the test executables that tkr_test() filled;
# called once, after every test folder has been added.
function(tkr_test_executables)
  get_property(executables GLOBAL PROPERTY TKR_TEST_EXECUTABLES)
  list(REMOVE_DUPLICATES executables)
  foreach(exe ${executables})
    get_property(parts GLOBAL PROPERTY TKR_TEST_PARTS_${exe})
    get_property(patterns GLOBAL PROPERTY TKR_TEST_PATTERNS_${exe})
    get_property(qt GLOBAL PROPERTY TKR_TEST_QT_${exe})
    get_property(sources GLOBAL PROPERTY TKR_TEST_SOURCES_${exe})
    if(qt)
      set(main ${PROJECT_SOURCE_DIR}/tests/support/QTestMain.cpp)
    else()
      set(main ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
    endif()
    add_executable(${exe} ${main} ${sources})
    target_link_libraries(${exe} PRIVATE ${parts})
    if(qt)
      # The Qt tests run on the program's own application object.
      target_link_libraries(${exe} PRIVATE tkr_ui)
    endif()
    tkr_automoc(${exe} ${sources})
    # Batches of TKR_UNITY_BATCH sources in order; a source that compiles on its
    # own keeps its place, so leaving one out moves no other source to another batch.
    if(TKR_UNITY_BATCH GREATER 0)
      get_property(separate GLOBAL PROPERTY TKR_TEST_SEPARATE)
      set_target_properties(${exe} PROPERTIES UNITY_BUILD_MODE GROUP)
      set(index 0)
      foreach(source ${main} ${sources})
        if(NOT source IN_LIST separate)
          math(EXPR batch "${index} / ${TKR_UNITY_BATCH}")
          set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${batch})
        endif()
        math(EXPR index "${index} + 1")
      endforeach()
    endif()
    list(JOIN patterns ":" filter)
    add_test(NAME ${exe}_rest COMMAND ${exe} --gtest_color=no --gtest_filter=-${filter})
    tkr_test_properties(${exe}_rest)
  endforeach()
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
