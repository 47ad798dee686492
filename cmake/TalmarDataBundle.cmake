# talmar_data_bundle(<target> SOURCE_DIR <dir> DATA_DIR <Data folder> [ALL] [COMMENT <text>]
#                    [EXTRA_DESCRIPTIONS <description>...] [SCRIPT_FOLDERS <folder>...]
#                    [GENERATED_DESCRIPTIONS <description>...] [EXTRA_SOURCES <file>...]
#                    [IMPORT_ROOTS <folder>...] [OUTPUT_VARIABLE <variable>])
#
# Builds a game bundle's Data folder with the data builder: every description in SOURCE_DIR
# (*.json) becomes one serialized file of DATA_DIR, the scripts the descriptions import are compiled
# into DATA_DIR/Managed, and the engine's own assemblies are copied beside them, so that the player
# finds everything it loads in that one folder. Everything else under SOURCE_DIR counts as an input
# a description may import. The folder is built afresh each time, so no file of an earlier
# description stays behind. EXTRA_DESCRIPTIONS are built into the bundle too (a test bundle takes
# the sample's built-in resources so); their imports resolve against their own folders. Imports read
# only inside their description's folder tree, the system's font folder (the built-in resources'
# font), the SCRIPT_FOLDERS and the IMPORT_ROOTS.
# SCRIPT_FOLDERS are the folders that "scriptFolder" entries compile: an edit, a new or a removed
# script there rebuilds the bundle. GENERATED_DESCRIPTIONS are built too, without taking their
# folder as inputs (descriptions written into the build tree); EXTRA_SOURCES are further inputs
# (the files such descriptions import). OUTPUT_VARIABLE receives the stamp file the build makes, for
# targets that add further steps to the same bundle.
# Where the built-in resources' font lies (a system font, not one of the repository).
set(TALMAR_SYSTEM_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "The folder of the system font the built-in resources import")

function(talmar_data_bundle target)
  cmake_parse_arguments(ARG "ALL" "SOURCE_DIR;DATA_DIR;COMMENT;OUTPUT_VARIABLE" "EXTRA_DESCRIPTIONS;SCRIPT_FOLDERS;GENERATED_DESCRIPTIONS;EXTRA_SOURCES;IMPORT_ROOTS" ${ARGN})
  set(import_roots --import-root ${TALMAR_SYSTEM_FONT_DIR})
  # The script folders a bundle compiles are read like its own folder.
  foreach(root IN LISTS ARG_IMPORT_ROOTS ARG_SCRIPT_FOLDERS)
    list(APPEND import_roots --import-root ${root})
  endforeach()
  file(GLOB descriptions CONFIGURE_DEPENDS ${ARG_SOURCE_DIR}/*.json)
  list(SORT descriptions)
  list(APPEND descriptions ${ARG_EXTRA_DESCRIPTIONS} ${ARG_GENERATED_DESCRIPTIONS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_SOURCE_DIR}/*)
  foreach(extra IN LISTS ARG_EXTRA_DESCRIPTIONS)
    get_filename_component(extra_dir ${extra} DIRECTORY)
    file(GLOB_RECURSE extra_sources CONFIGURE_DEPENDS ${extra_dir}/*)
    list(APPEND sources ${extra_sources})
  endforeach()
  list(APPEND sources ${ARG_EXTRA_SOURCES})
  foreach(folder IN LISTS ARG_SCRIPT_FOLDERS)
    file(GLOB_RECURSE scripts CONFIGURE_DEPENDS ${folder}/*.cs)
    list(APPEND sources ${scripts})
  endforeach()
  # Descriptions are inputs by themselves; other JSON files (templates) are inputs like any source.
  list(REMOVE_ITEM sources ${descriptions})
  list(FILTER sources EXCLUDE REGEX "CMakeLists\\.txt$")

  get_property(engine_dll TARGET TalmarEngineManaged PROPERTY TALMAR_ASSEMBLY_PATH)
  set(assemblies ${engine_dll})
  set(assembly_targets TalmarEngineManaged)
  if(TARGET TalmarScriptLangManaged)
    get_property(lang_dll TARGET TalmarScriptLangManaged PROPERTY TALMAR_ASSEMBLY_PATH)
    list(APPEND assemblies ${lang_dll})
    list(APPEND assembly_targets TalmarScriptLangManaged)
  endif()
  set(copy_commands "")
  foreach(assembly IN LISTS assemblies)
    list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy ${assembly} ${assembly}.mdb ${ARG_DATA_DIR}/Managed)
  endforeach()

  if(NOT ARG_COMMENT)
    set(ARG_COMMENT "Building ${ARG_DATA_DIR}")
  endif()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ARG_DATA_DIR}
    COMMAND talmar-databuilder build -o ${ARG_DATA_DIR} -r ${engine_dll} ${import_roots} ${descriptions}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_DATA_DIR}/Managed
    ${copy_commands}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS talmar-databuilder ${descriptions} ${sources} ${assemblies} ${assembly_targets}
    COMMENT "${ARG_COMMENT}"
    VERBATIM)
  if(ARG_OUTPUT_VARIABLE)
    set(${ARG_OUTPUT_VARIABLE} ${stamp} PARENT_SCOPE)
  endif()
  if(ARG_ALL)
    add_custom_target(${target} ALL DEPENDS ${stamp})
  else()
    add_custom_target(${target} DEPENDS ${stamp})
  endif()
endfunction()
