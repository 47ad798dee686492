# Every program of the particle fuzz target makes engine objects: it gets the class registration list.
include(GenerateRegistration)
talmar_class_registration(${TALMAR_FUZZ_PROGRAM}
  LIBRARIES BaseClasses Serialize GameCode Input Scripting Misc Graphics FiltersMesh Shaders Camera Dynamics FiltersMisc
    FiltersParticles)
