# talmar_game_fixture_bundle(<target> [SCRIPTS <.cs>...] [DESCRIPTIONS <description>...])
#
# A test bundle of the game's fixture scene (Tests/GameFixture: the managers, a main camera, a UI
# camera on the kit's layer, a light, the tagged objects carrying their game behaviours and the
# kit's sprite material "KitSpriteMaterial" and the game atlas's "GameAtlasMaterial" of
# sharedassets0.assets) with the game's scripts, built into <current binary dir>/<target>/Data. SCRIPTS are a test's probe scripts,
# compiled into Assembly-CSharp.dll with the game's (so they see every game class); DESCRIPTIONS are
# descriptions of the form { "addTo": "mainData", "objects": [...] } whose objects (probes and
# whatever a test needs) join the fixture's scene; a probe behaviour's script is
# { "file": "sharedassets0.assets", "id": "<class>" }. The variable <target>_BUNDLE holds the
# bundle folder (the player's argument).
function(talmar_game_fixture_bundle target)
  cmake_parse_arguments(ARG "" "" "SCRIPTS;DESCRIPTIONS" ${ARGN})
  set(fixture ${PROJECT_SOURCE_DIR}/Tests/GameFixture)
  set(bundle ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(generated "")
  set(roots "")
  if(ARG_SCRIPTS)
    set(objects "")
    foreach(script IN LISTS ARG_SCRIPTS)
      get_filename_component(path ${script} ABSOLUTE)
      get_filename_component(class ${script} NAME_WE)
      # A probe may live beside its test, outside the fixture's folder: its folder is an import root.
      get_filename_component(folder ${path} DIRECTORY)
      list(APPEND roots ${folder})
      string(APPEND objects "${separator}\n    { \"id\": \"${class}\", \"class\": \"MonoScript\", "
             "\"import\": { \"importer\": \"csharp\", \"path\": \"${path}\" } }")
      set(separator ",")
      list(APPEND sources ${path})
    endforeach()
    # Written only when it changes, so that a new configure does not rebuild the bundle.
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}-scripts.json)
    file(WRITE ${generated}.new "{ \"addTo\": \"sharedassets0.assets\", \"objects\": [${objects}\n  ] }\n")
    configure_file(${generated}.new ${generated} COPYONLY)
  endif()
  # A description's imports lie beside it; its objects join the fixture's files, so its folder is
  # read as theirs.
  set(description_dirs "")
  foreach(description IN LISTS ARG_DESCRIPTIONS)
    get_filename_component(dir ${description} DIRECTORY)
    list(APPEND description_dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES description_dirs)
  # Probes beside one test share its folder: each root is read once.
  if(roots)
    list(REMOVE_DUPLICATES roots)
    list(REMOVE_ITEM description_dirs ${roots})
  endif()
  talmar_data_bundle(${target}
    SOURCE_DIR ${fixture}
    DATA_DIR ${bundle}/Data
    EXTRA_DESCRIPTIONS ${PROJECT_SOURCE_DIR}/SampleData/defaultresources.json ${ARG_DESCRIPTIONS}
    GENERATED_DESCRIPTIONS ${generated}
    EXTRA_SOURCES ${sources} ${PROJECT_SOURCE_DIR}/GameData/Prefabs/SceneCamera.json
      ${PROJECT_SOURCE_DIR}/GameData/Prefabs/Sun.json ${PROJECT_SOURCE_DIR}/GameData/Prefabs/GroundPlane.json
      ${PROJECT_SOURCE_DIR}/GameData/Shaders/KitSprite.shader ${PROJECT_SOURCE_DIR}/GameData/Textures/kit-tiles.png
      ${PROJECT_SOURCE_DIR}/GameData/Textures/game-atlas.png ${PROJECT_SOURCE_DIR}/GameData/Prefabs/GameAtlasSprite.json
      ${PROJECT_SOURCE_DIR}/GameData/Prefabs/GameAtlasStill.json
    SCRIPT_FOLDERS ${PROJECT_SOURCE_DIR}/Scripts/FirstPass ${PROJECT_SOURCE_DIR}/Scripts/Game
    IMPORT_ROOTS ${roots} ${PROJECT_SOURCE_DIR}/GameData/Shaders ${PROJECT_SOURCE_DIR}/GameData/Textures ${description_dirs}
    COMMENT "Building the game fixture bundle ${target}")
  set(${target}_BUNDLE ${bundle} PARENT_SCOPE)
endfunction()
