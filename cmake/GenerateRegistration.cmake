# talmar_library_sources(<out-var> [WITH_HEADERS] LIBRARIES <lib>...)
# The absolute paths of the C++ sources of the listed libraries (those that are targets), in order;
# WITH_HEADERS adds each source's header of the same name beside it, where there is one.
function(talmar_library_sources out)
  cmake_parse_arguments(ARG "WITH_HEADERS" "" "LIBRARIES" ${ARGN})
  set(files)
  foreach(lib IN LISTS ARG_LIBRARIES)
    if(NOT TARGET ${lib})
      continue()
    endif()
    get_target_property(libSources ${lib} SOURCES)
    get_target_property(libDir ${lib} SOURCE_DIR)
    foreach(source IN LISTS libSources)
      if(NOT IS_ABSOLUTE "${source}")
        set(source "${libDir}/${source}")
      endif()
      if(NOT source MATCHES "\\.(cpp|cc|cxx|mm)$")
        continue()
      endif()
      list(APPEND files "${source}")
      if(ARG_WITH_HEADERS)
        get_filename_component(dir "${source}" DIRECTORY)
        get_filename_component(stem "${source}" NAME_WE)
        if(EXISTS "${dir}/${stem}.h")
          list(APPEND files "${dir}/${stem}.h")
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# talmar_class_registration(<target> LIBRARIES <lib>...)
# Adds to <target> a generated source defining RegisterAllClassCallbacks(): one RegisterClassCallbacks
# call per IMPLEMENT_CLASS / IMPLEMENT_CLASS_HAS_INIT line found in the sources of the listed
# libraries, in the engine's registration order. Static libraries drop object files nothing refers to;
# the generated list refers to every class's registration function, so no class is lost. The list is
# regenerated at build time whenever a scanned source changes; a class implemented twice, or one without
# an entry in Runtime/BaseClasses/ClassIDs.h, fails the build. Call it after the libraries are defined.
function(talmar_class_registration target)
  cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
  talmar_library_sources(sources LIBRARIES ${ARG_LIBRARIES})
  set(listFile "${CMAKE_CURRENT_BINARY_DIR}/${target}_ClassSources.txt")
  file(WRITE "${listFile}" "${sources}")
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_ClassRegistration.cpp")
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GenerateRegistrationScript.cmake")
  set(classIDs "${PROJECT_SOURCE_DIR}/Runtime/BaseClasses/ClassIDs.h")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -DSOURCE_LIST=${listFile} -DCLASS_IDS=${classIDs} -DOUTPUT=${output} -P ${script}
    DEPENDS ${sources} "${classIDs}" "${script}" "${listFile}"
    COMMENT "Generating the class registration list of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
