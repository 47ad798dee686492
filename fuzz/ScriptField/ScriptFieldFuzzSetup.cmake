# What every program of the script-field fuzz target needs beyond its sources and libraries, here
# and in the clang build: the class registration list, and where the runtime finds the engine's and
# the fuzz scripts' assemblies (TALMAR_SCRIPT_FUZZ_ENGINE_DIR, TALMAR_SCRIPT_FUZZ_SCRIPT_DIR).
include(GenerateRegistration)
talmar_class_registration(${TALMAR_FUZZ_PROGRAM} LIBRARIES BaseClasses GameCode Scripting Mono)
target_compile_definitions(${TALMAR_FUZZ_PROGRAM} PRIVATE
  TALMAR_SCRIPT_FUZZ_ENGINE_DIR="${TALMAR_SCRIPT_FUZZ_ENGINE_DIR}"
  TALMAR_SCRIPT_FUZZ_SCRIPT_DIR="${TALMAR_SCRIPT_FUZZ_SCRIPT_DIR}")
if(TARGET ScriptFieldFuzzScriptsManaged)
  add_dependencies(${TALMAR_FUZZ_PROGRAM} TalmarEngineManaged ScriptFieldFuzzScriptsManaged)
endif()
