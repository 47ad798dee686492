# Rules for building C# assemblies with mcs. Included by Managed/CMakeLists.txt; the function is
# global once defined, so later folders (tests, sample data) call it too.

find_program(TALMAR_MCS mcs REQUIRED)

# Folder the player and the tests load script assemblies from.
set(TALMAR_MANAGED_DIR ${CMAKE_BINARY_DIR}/Data/Managed CACHE INTERNAL "Folder of the built script assemblies")

# talmar_managed_assembly(<target> NAME <assembly name> SOURCES <.cs files>
#                         [REFERENCES <assembly targets>] [SYSTEM_REFERENCES <System.X ...>]
#                         [OUTPUT_DIR <folder>] [OPTIONS <extra mcs options>]
#                         [DEPENDS <further files or targets the compile waits for>])
# Builds <OUTPUT_DIR>/<name>.dll (default TALMAR_MANAGED_DIR) with its .mdb symbols (file and line
# numbers in script stack traces). <target> is a custom target others can depend on; its property
# TALMAR_ASSEMBLY_PATH holds the .dll path.
function(talmar_managed_assembly target)
  cmake_parse_arguments(ARG "" "NAME;OUTPUT_DIR" "SOURCES;REFERENCES;SYSTEM_REFERENCES;OPTIONS;DEPENDS" ${ARGN})
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR ${TALMAR_MANAGED_DIR})
  endif()
  set(out ${ARG_OUTPUT_DIR}/${ARG_NAME}.dll)
  set(ref_args "")
  set(ref_files "")
  foreach(ref IN LISTS ARG_REFERENCES)
    get_property(ref_path TARGET ${ref} PROPERTY TALMAR_ASSEMBLY_PATH)
    list(APPEND ref_args -r:${ref_path})
    list(APPEND ref_files ${ref_path})
  endforeach()
  foreach(ref IN LISTS ARG_SYSTEM_REFERENCES)
    list(APPEND ref_args -r:${ref})
  endforeach()
  add_custom_command(OUTPUT ${out} ${out}.mdb
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_OUTPUT_DIR}
    COMMAND ${TALMAR_MCS} -nologo -target:library -debug -optimize+ -unsafe -warnaserror+
            -sdk:4.5 ${ARG_OPTIONS} ${ref_args} -out:${out} ${ARG_SOURCES}
    DEPENDS ${ARG_SOURCES} ${ref_files} ${ARG_REFERENCES} ${ARG_DEPENDS}
    COMMENT "Compiling managed assembly ${ARG_NAME}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${out})
  set_property(TARGET ${target} PROPERTY TALMAR_ASSEMBLY_PATH ${out})
  foreach(ref IN LISTS ARG_REFERENCES)
    add_dependencies(${target} ${ref})
  endforeach()
endfunction()
