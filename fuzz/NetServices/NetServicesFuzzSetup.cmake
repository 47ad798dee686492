# Every program of the services fuzz target makes engine objects: it gets the class registration list.
include(GenerateRegistration)
talmar_class_registration(${TALMAR_FUZZ_PROGRAM} LIBRARIES BaseClasses GameCode Scripting Mono Network)
