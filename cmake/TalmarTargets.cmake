# Helpers that give every engine library, test and benchmark the same settings.

set(TALMAR_WARNINGS -Wall -Wextra)

# The sanitizers of a whole-tree sanitizer build (TALMAR_SANITIZE, TALMAR_SANITIZE_THREAD).
if(TALMAR_SANITIZE)
  set(TALMAR_SANITIZERS address,undefined)
elseif(TALMAR_SANITIZE_THREAD)
  set(TALMAR_SANITIZERS thread)
endif()

function(talmar_apply_common target)
  target_compile_options(${target} PRIVATE ${TALMAR_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(TALMAR_SANITIZERS)
    target_compile_options(${target} PUBLIC -fsanitize=${TALMAR_SANITIZERS} -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=${TALMAR_SANITIZERS})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      talmar_sanitizer_options(${target})
    endif()
  endif()
endfunction()

# Gives a sanitized program the engine's default sanitizer options (cmake/SanitizerOptions.cpp), so
# that it runs the same under ctest, from the build and by hand.
function(talmar_sanitizer_options target)
  set(options ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/SanitizerOptions.cpp)
  get_target_property(sources ${target} SOURCES)
  if(NOT options IN_LIST sources)
    target_sources(${target} PRIVATE ${options})
  endif()
endfunction()

# talmar_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# One static library per folder, named after the folder. Libraries of the engine may depend on
# each other in cycles (object model <-> serialization); CMake repeats cyclic static libraries
# on the link line as needed.
function(talmar_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  talmar_apply_common(${name})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY TALMAR_ENGINE_LIBRARIES ${name})
endfunction()

# talmar_test(<name> SOURCES ... [DEPS ...])
# A GoogleTest executable; every TEST is its own ctest test. Discovery runs before the tests, not
# at build time, so a build never runs test binaries. A program that links no engine library (its
# cases start the player or the data builder and look at what they leave) keeps no engine state in
# its own process, so it gets no whole-program run: that run would only start the same processes
# again.
function(talmar_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  talmar_apply_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  if(ARG_DEPS)
    talmar_test_environment(${name})
  else()
    talmar_test_environment(${name} PROCESS_PER_CASE)
  endif()
endfunction()

# Test programs whose cases still leave state behind for the next case in the same process: they
# run case by case until mended. None at present.
set(TALMAR_WHOLE_PROGRAM_PENDING)

# Gives every test discovered from <target> the environment the tests read (GL ES version for
# Mesa, source and build folders), and adds the run of the whole program unless PROCESS_PER_CASE is
# given. gtest_discover_tests splits a PROPERTIES value at ';', so the environment list is applied by
# a script that ctest runs after discovery, over the discovered tests (the <target>_TESTS list).
function(talmar_test_environment target)
  cmake_parse_arguments(ARG "PROCESS_PER_CASE" "" "" ${ARGN})
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  set(env "MESA_GLES_VERSION_OVERRIDE=2.0;TALMAR_SOURCE_DIR=${PROJECT_SOURCE_DIR};TALMAR_BINARY_DIR=${CMAKE_BINARY_DIR}")
  # Beside the one-process-per-case tests, one run of the whole program in a single process: a case
  # that leaves state behind (an object alive, a cache full, a global cleared) fails the cases after
  # it here. Label "WholeProgram"; `ctest -LE WholeProgram` leaves these runs out. A sanitizer tree
  # runs each case in its own process only: its job is the memory faults of each case, and the plain
  # tree already runs the whole programs.
  set(whole FALSE)
  if(NOT ARG_PROCESS_PER_CASE AND NOT TALMAR_SANITIZE AND NOT TALMAR_SANITIZE_THREAD
     AND NOT target IN_LIST TALMAR_WHOLE_PROGRAM_PENDING)
    set(whole TRUE)
  endif()
  # A program that links no engine library starts the player or the data builder in its cases, and
  # some of them play hundreds of rendered frames: on a machine loaded with the rest of the suite
  # they take minutes, so they get the time limit their own runs of the programs have (900 s) in
  # place of ctest's default.
  set(limit "")
  if(ARG_PROCESS_PER_CASE)
    set(limit " TIMEOUT 900")
  endif()
  set(script "if(${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${env}\"${limit})\n")
  if(whole)
    # Made here, after discovery, so that it can wait for the program's own cases: they share
    # scratch folders with it, so it runs after all of them (beside other programs' tests), not
    # during them.
    string(APPEND script "  add_test([=[${target}.WholeProgram]=] \"$<TARGET_FILE:${target}>\")\n"
      "  set_tests_properties([=[${target}.WholeProgram]=] PROPERTIES ENVIRONMENT \"${env}\" LABELS WholeProgram"
      " TIMEOUT 1800 WORKING_DIRECTORY \"${CMAKE_BINARY_DIR}\" DEPENDS \"\${${target}_TESTS}\")\n")
  endif()
  string(APPEND script "endif()\n")
  file(GENERATE OUTPUT ${env_file} CONTENT "${script}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

# talmar_benchmark(<name> SOURCES ... [DEPS ...])
function(talmar_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  talmar_apply_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  # Every benchmark program runs once in the suite with a tiny minimum time: it must get through
  # all its cases and exit 0 by itself (its figures are not judged here). A run that ended in an
  # error fails the test from its report as well, whatever the program's exit status.
  add_test(NAME ${name}.RunsToItsEnd COMMAND ${name} --benchmark_min_time=0.01
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${name}.RunsToItsEnd PROPERTIES TIMEOUT 300 LABELS benchmark
    FAIL_REGULAR_EXPRESSION "ERROR OCCURRED"
    ENVIRONMENT "MESA_GLES_VERSION_OVERRIDE=2.0;TALMAR_SOURCE_DIR=${PROJECT_SOURCE_DIR};TALMAR_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()
