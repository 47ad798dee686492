# Fuzz targets for the readers of outside data. Every target is one folder below fuzz/ whose
# CMakeLists.txt is one talmar_fuzz_target() call (described below); a new reader gets its target
# the same way, so that it is built, replayed and fuzzed like the others in every kind of tree.

set(TALMAR_FUZZ_SECONDS 20 CACHE STRING "Seconds of fuzzing in the bounded fuzz tests")

# libFuzzer programs are built inside this tree when it is a clang build whose sanitizers they can
# share; ThreadSanitizer cannot be combined with AddressSanitizer, so a TSan tree replays the seeds
# and leaves the fuzzing to the small clang builds.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT TALMAR_SANITIZE_THREAD)
  set(TALMAR_LIBFUZZER_IN_TREE ON)
else()
  set(TALMAR_LIBFUZZER_IN_TREE OFF)
endif()

# Elsewhere each fuzzer comes from a small clang build of its own (fuzz/ClangBuild) when clang is
# installed.
find_program(TALMAR_CLANGXX NAMES clang++ clang++-14)
find_program(TALMAR_CLANG NAMES clang clang-14)
include(CMakeDependentOption)
cmake_dependent_option(TALMAR_FUZZ_CLANG_BUILD "Build the fuzz targets with clang in a separate build" ON
                       "TALMAR_CLANGXX;TALMAR_CLANG;TALMAR_BUILD_TESTS" OFF)
include(ExternalProject)

# talmar_fuzz_reader_copies(<library>...): for a libFuzzer program built inside the tree, a copy
# <library>Fuzz of each engine library built from the same sources with the fuzzer's coverage and
# the sanitizers, linking the copies of the others named where the library links them. The fuzzer
# links the copies, so the engine's own libraries keep the flags of the rest of the tree (a
# ThreadSanitizer or an uninstrumented build stays one). A copy another target made already serves.
function(talmar_fuzz_reader_copies)
  foreach(library IN LISTS ARGN)
    # Targets that read with the same libraries share their copies.
    if(TARGET ${library}Fuzz)
      continue()
    endif()
    get_target_property(sources ${library} SOURCES)
    get_target_property(folder ${library} SOURCE_DIR)
    get_target_property(deps ${library} INTERFACE_LINK_LIBRARIES)
    set(copiedSources)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
      list(APPEND copiedSources ${source})
    endforeach()
    set(copiedDeps)
    foreach(dep IN LISTS deps)
      if(dep IN_LIST ARGN)
        list(APPEND copiedDeps ${dep}Fuzz)
      elseif(dep)
        list(APPEND copiedDeps ${dep})
      endif()
    endforeach()
    add_library(${library}Fuzz STATIC ${copiedSources})
    talmar_apply_common(${library}Fuzz)
    target_compile_options(${library}Fuzz PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
    target_link_libraries(${library}Fuzz PUBLIC ${copiedDeps})
  endforeach()
endfunction()

# talmar_fuzz_target(<Name>
#     ENTRY <source>...          the fuzz entry: LLVMFuzzerTestOneInput(data, size)
#     [SOURCES <source>...]      what every program of the target also compiles (classes, a host)
#     [SEEDS <source>...]        seeds held in code, for the seed writer and the replay
#     WRITER <source>            the seed writer's main: writes the corpus into the folder it is given
#     CORPUS_STAMP <file>        a file the writer always writes (the corpus is rewritten when it changes)
#     REPLAY <source>            the replay driver's main (fuzz/FuzzReplay.h does the work)
#     [REPLAY_ARGS <arg>...]     the replay test's arguments (--mutations N, --random N, ...)
#     [REPLAY_READS_CORPUS]      the replay runs over the written corpus (seeds not held in code)
#     [REPLAY_TIMEOUT <s>]       the replay test's time limit, tripled under the sanitizers
#     LIBRARIES <library>...     what every program links
#     [READER_COPIES <library>...] built again with coverage for the in-tree fuzzer, which links
#                                the copies in place of these (talmar_fuzz_reader_copies)
#     MAX_LEN <bytes> [INPUT_TIMEOUT <s>] [RSS_LIMIT_MB <n>]   libFuzzer's limits (10 s, 1024 MiB)
#     [EXTRA_CORPUS <folder>...] more inputs for the fuzzer and the replay (the sample's files)
#     [CLANG_FOLDERS <folder>...] engine folders the clang build adds, lowest layer first; without
#                                them the target has no clang build
#     [CLANG_SOURCES <source>...] the clang build's fuzzer sources (default: ENTRY and SOURCES)
#     [CLANG_LIBRARIES <library>...] what it links there (default: LIBRARIES)
#     [CLANG_ARGS <-Dvar:type=value>...] more settings of the clang build
#     [SETUP <file>]             included once for every program (TALMAR_FUZZ_PROGRAM names it), in
#                                this build and in the clang build: what the programs need beyond
#                                sources and libraries
#     [SANITIZER_OPTIONS])       the fuzzer gets the engine's default sanitizer options
#
# Makes, with the corpus in <binary folder>/corpus/<Name> (and what fuzzing finds in <Name>-found):
# - Write<Name>Seeds and the target <Name>FuzzCorpus, which writes the seed corpus in every build;
# - <Name>FuzzReplay, the entry linked with the replay driver, and its test <Name>FuzzReplay, in
#   every build;
# - in a clang tree without ThreadSanitizer, <Name>Fuzzer, a libFuzzer program with AddressSanitizer
#   and UBSan; else, where clang is installed (TALMAR_FUZZ_CLANG_BUILD), the same program from a
#   small clang build of its own in <build>/fuzz-clang-<Name> (fuzz/ClangBuild) that builds the
#   CLANG_FOLDERS with the fuzzer's coverage and the sanitizers; either way the test <Name>Fuzz
#   fuzzes for TALMAR_FUZZ_SECONDS from the corpus.
function(talmar_fuzz_target name)
  cmake_parse_arguments(ARG "REPLAY_READS_CORPUS;SANITIZER_OPTIONS"
    "WRITER;CORPUS_STAMP;REPLAY;REPLAY_TIMEOUT;MAX_LEN;INPUT_TIMEOUT;RSS_LIMIT_MB;SETUP"
    "ENTRY;SOURCES;SEEDS;REPLAY_ARGS;LIBRARIES;READER_COPIES;EXTRA_CORPUS;CLANG_FOLDERS;CLANG_SOURCES;CLANG_LIBRARIES;CLANG_ARGS"
    ${ARGN})
  foreach(required ENTRY WRITER CORPUS_STAMP REPLAY MAX_LEN)
    if(NOT ARG_${required})
      message(FATAL_ERROR "talmar_fuzz_target(${name}): ${required} is missing")
    endif()
  endforeach()
  if(NOT ARG_INPUT_TIMEOUT)
    set(ARG_INPUT_TIMEOUT 10)
  endif()
  if(NOT ARG_RSS_LIMIT_MB)
    set(ARG_RSS_LIMIT_MB 1024)
  endif()
  if(ARG_SETUP)
    cmake_path(ABSOLUTE_PATH ARG_SETUP BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus/${name})
  set(found ${corpus}-found)
  file(MAKE_DIRECTORY ${found})

  set(writer Write${name}Seeds)
  _talmar_fuzz_program(${writer} "${ARG_SETUP}" SOURCES ${ARG_WRITER} ${ARG_SEEDS} ${ARG_SOURCES}
                       LIBRARIES ${ARG_LIBRARIES})
  add_custom_command(OUTPUT ${corpus}/${ARG_CORPUS_STAMP}
    COMMAND ${writer} ${corpus}
    DEPENDS ${writer}
    COMMENT "Writing the ${name} seed corpus")
  add_custom_target(${name}FuzzCorpus ALL DEPENDS ${corpus}/${ARG_CORPUS_STAMP})

  set(replay ${name}FuzzReplay)
  _talmar_fuzz_program(${replay} "${ARG_SETUP}"
                       SOURCES ${ARG_REPLAY} ${ARG_ENTRY} ${ARG_SEEDS} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/FuzzReplay.cpp
                       LIBRARIES ${ARG_LIBRARIES})
  set(replayArgs ${ARG_REPLAY_ARGS})
  if(ARG_REPLAY_READS_CORPUS)
    list(APPEND replayArgs ${corpus})
    add_dependencies(${replay} ${name}FuzzCorpus)
  endif()
  list(APPEND replayArgs ${ARG_EXTRA_CORPUS})
  if(TALMAR_BUILD_TESTS)
    add_test(NAME ${replay} COMMAND ${replay} ${replayArgs})
    if(ARG_REPLAY_TIMEOUT)
      if(TALMAR_SANITIZERS)
        math(EXPR ARG_REPLAY_TIMEOUT "${ARG_REPLAY_TIMEOUT} * 3")
      endif()
      set_tests_properties(${replay} PROPERTIES TIMEOUT ${ARG_REPLAY_TIMEOUT})
    endif()
  endif()

  set(fuzzer ${name}Fuzzer)
  set(fuzzArgs -max_total_time=${TALMAR_FUZZ_SECONDS} -max_len=${ARG_MAX_LEN} -timeout=${ARG_INPUT_TIMEOUT}
      -rss_limit_mb=${ARG_RSS_LIMIT_MB} ${found} ${corpus} ${ARG_EXTRA_CORPUS})
  if(TALMAR_LIBFUZZER_IN_TREE)
    set(libraries ${ARG_LIBRARIES})
    if(ARG_READER_COPIES)
      talmar_fuzz_reader_copies(${ARG_READER_COPIES})
      string(REPLACE ";" "|" copied "${ARG_READER_COPIES}")
      list(TRANSFORM libraries REPLACE "^(${copied})$" "\\1Fuzz")
    endif()
    _talmar_fuzz_program(${fuzzer} "${ARG_SETUP}" SOURCES ${ARG_ENTRY} ${ARG_SOURCES} LIBRARIES ${libraries})
    target_compile_options(${fuzzer} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer,address,undefined)
    if(ARG_SANITIZER_OPTIONS)
      talmar_sanitizer_options(${fuzzer})
    endif()
    add_dependencies(${fuzzer} ${name}FuzzCorpus)
    if(TALMAR_BUILD_TESTS)
      add_test(NAME ${name}Fuzz COMMAND ${fuzzer} ${fuzzArgs})
      set_tests_properties(${name}Fuzz PROPERTIES TIMEOUT 300)
    endif()
  elseif(TALMAR_FUZZ_CLANG_BUILD AND ARG_CLANG_FOLDERS)
    if(NOT ARG_CLANG_SOURCES)
      set(ARG_CLANG_SOURCES ${ARG_ENTRY} ${ARG_SOURCES})
    endif()
    list(TRANSFORM ARG_CLANG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
    if(NOT ARG_CLANG_LIBRARIES)
      set(ARG_CLANG_LIBRARIES ${ARG_LIBRARIES})
    endif()
    set(clangBuild ${CMAKE_BINARY_DIR}/fuzz-clang-${name})
    ExternalProject_Add(${name}FuzzClangBuild
      SOURCE_DIR ${PROJECT_SOURCE_DIR}/fuzz/ClangBuild
      BINARY_DIR ${clangBuild}
      CMAKE_ARGS -G Ninja -DCMAKE_C_COMPILER=${TALMAR_CLANG} -DCMAKE_CXX_COMPILER=${TALMAR_CLANGXX}
                 -DCMAKE_BUILD_TYPE=RelWithDebInfo
      CMAKE_CACHE_ARGS -DTALMAR_FUZZ_NAME:STRING=${name}
                       -DTALMAR_FUZZ_FOLDERS:STRING=${ARG_CLANG_FOLDERS}
                       -DTALMAR_FUZZ_SOURCES:STRING=${ARG_CLANG_SOURCES}
                       -DTALMAR_FUZZ_LIBRARIES:STRING=${ARG_CLANG_LIBRARIES}
                       -DTALMAR_FUZZ_SETUP:FILEPATH=${ARG_SETUP}
                       -DTALMAR_FUZZ_SANITIZER_OPTIONS:BOOL=${ARG_SANITIZER_OPTIONS}
                       ${ARG_CLANG_ARGS}
      BUILD_COMMAND ${CMAKE_COMMAND} --build ${clangBuild} --target ${fuzzer}
      INSTALL_COMMAND ""
      BUILD_ALWAYS ON)
    add_dependencies(${name}FuzzClangBuild ${name}FuzzCorpus)
    add_test(NAME ${name}Fuzz COMMAND ${clangBuild}/${fuzzer} ${fuzzArgs})
    set_tests_properties(${name}Fuzz PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# One program of a fuzz target: its sources, the engine's settings, its libraries and the target's
# setup file.
function(_talmar_fuzz_program program setup)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${program} ${ARG_SOURCES})
  talmar_apply_common(${program})
  target_link_libraries(${program} PRIVATE ${ARG_LIBRARIES})
  if(setup)
    set(TALMAR_FUZZ_PROGRAM ${program})
    include(${setup})
  endif()
endfunction()
