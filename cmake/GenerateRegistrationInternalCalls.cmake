# talmar_internal_call_registration(<target> LIBRARIES <lib>...)
# Adds to <target> a generated source defining RegisterAllInternalCallGroups(): one call per binding
# group found in the headers beside the listed libraries' sources (a line
# "void Register<Group>InternalCalls();"), in the order of the sources. Calling every group keeps the
# linker from dropping a binding source nothing else refers to. Every internal-call name of the
# sources ("TalmarEngine.Class::member" in a binding table entry, an AddInternalCall or a
# mono_add_internal_call line) must be unique: a name registered twice fails the build.
include(GenerateRegistration)

function(talmar_internal_call_registration target)
  cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
  talmar_library_sources(files WITH_HEADERS LIBRARIES ${ARG_LIBRARIES})
  set(listFile "${CMAKE_CURRENT_BINARY_DIR}/${target}_InternalCallSources.txt")
  file(WRITE "${listFile}" "${files}")
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_InternalCallRegistration.cpp")
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GenerateRegistrationInternalCallsScript.cmake")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -DSOURCE_LIST=${listFile} -DOUTPUT=${output} -P ${script}
    DEPENDS ${files} "${script}" "${listFile}"
    COMMENT "Generating the internal-call registration list of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
