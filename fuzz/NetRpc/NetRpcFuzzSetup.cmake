# Every program of the script RPC fuzz target starts the scripting runtime with the engine's and the
# target's assemblies, and makes engine objects: the class registration list and the bindings.
include(GenerateRegistration)
talmar_class_registration(${TALMAR_FUZZ_PROGRAM} LIBRARIES BaseClasses GameCode Scripting Mono Network)
include(GenerateRegistrationInternalCalls)
talmar_internal_call_registration(${TALMAR_FUZZ_PROGRAM} LIBRARIES ExportGenerated)
get_property(engineDll TARGET TalmarEngineManaged PROPERTY TALMAR_ASSEMBLY_PATH)
get_property(scriptDll TARGET NetRpcFuzzScriptsManaged PROPERTY TALMAR_ASSEMBLY_PATH)
target_compile_definitions(${TALMAR_FUZZ_PROGRAM} PRIVATE
  TALMAR_FUZZ_ENGINE_ASSEMBLY="${engineDll}" TALMAR_FUZZ_SCRIPT_ASSEMBLY="${scriptDll}")
add_dependencies(${TALMAR_FUZZ_PROGRAM} TalmarEngineManaged NetRpcFuzzScriptsManaged)
