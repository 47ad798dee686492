# What every program of the game-replies fuzz target needs beyond its sources and libraries: the
# class and internal-call registration lists, and where the game bundle and the fuzz assembly are.
include(GenerateRegistration)
talmar_class_registration(${TALMAR_FUZZ_PROGRAM} LIBRARIES BaseClasses Serialize GameCode Input Scripting Misc Mono
  Graphics FiltersMesh Shaders Camera Dynamics FiltersMeshRendering FiltersMisc RenderLayers FiltersDeformation)
include(GenerateRegistrationInternalCalls)
talmar_internal_call_registration(${TALMAR_FUZZ_PROGRAM} LIBRARIES ExportGenerated)
target_compile_definitions(${TALMAR_FUZZ_PROGRAM} PRIVATE
  TALMAR_GAME_BUNDLE_DATA="${TALMAR_GAME_BUNDLE_DATA}" TALMAR_GAME_REPLIES_FUZZ_ASSEMBLY="${TALMAR_GAME_REPLIES_FUZZ_DLL}")
add_dependencies(${TALMAR_FUZZ_PROGRAM} GameRepliesFuzzManaged TalmarEngineManaged GameBundle)
