# Writes the internal-call registration list (run by talmar_internal_call_registration at build
# time). In: SOURCE_LIST (a file holding the ;-list of sources and headers), OUTPUT.

file(READ "${SOURCE_LIST}" files)

set(groups)
foreach(file IN LISTS files)
  if(NOT EXISTS "${file}")
    continue()
  endif()
  if(file MATCHES "\\.h$")
    file(STRINGS "${file}" lines REGEX "^void Register[A-Za-z0-9_]+InternalCalls\\(\\);")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "^void Register([A-Za-z0-9_]+)InternalCalls" _ "${line}")
      set(group ${CMAKE_MATCH_1})
      if(DEFINED groupFile_${group})
        message(FATAL_ERROR "Internal-call group ${group} is declared twice: in ${groupFile_${group}} and in ${file}")
      endif()
      set(groupFile_${group} "${file}")
      list(APPEND groups ${group})
    endforeach()
    continue()
  endif()
  # Names in binding table entries ({"TalmarEngine.X::y", ...}) and in direct registrations.
  file(STRINGS "${file}" lines REGEX "(^[ \t]*[{]|AddInternalCall\\(|mono_add_internal_call\\() *\"[A-Za-z0-9_.]+::[^\"]+\"")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "\"([A-Za-z0-9_.]+::[^\"]+)\"" _ "${line}")
    set(name "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${name}" key)
    if(DEFINED nameFile_${key})
      message(FATAL_ERROR "Internal call ${name} is registered twice: in ${nameFile_${key}} and in ${file}")
    endif()
    set(nameFile_${key} "${file}")
  endforeach()
endforeach()

set(declarations "")
set(calls "")
foreach(group IN LISTS groups)
  string(APPEND declarations "void Register${group}InternalCalls();\n")
  string(APPEND calls "    Register${group}InternalCalls();\n")
endforeach()

set(content "// Generated at build time from the binding groups of the sources. Do not edit.
${declarations}
void RegisterAllInternalCallGroups()
{
${calls}}
")

set(current "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" current)
endif()
if(NOT current STREQUAL content)
  file(WRITE "${OUTPUT}" "${content}")
endif()
