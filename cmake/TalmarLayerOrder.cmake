# talmar_layer_order_test()
# Adds the LayerOrder test: the floors of docs/architecture.md ("The layer order") against the
# libraries of the build. Every engine library stands on one floor, depends only on libraries of
# lower floors (or on the one partner its floor declares), and includes only headers of itself and
# of what it depends on. The libraries' folders are scanned when the test runs, so an include added
# after configuring is checked too. Call it once every library is defined.
function(talmar_layer_order_test)
  get_property(libraries GLOBAL PROPERTY TALMAR_ENGINE_LIBRARIES)
  set(manifest "")
  foreach(lib IN LISTS libraries)
    get_target_property(dir ${lib} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    get_target_property(links ${lib} LINK_LIBRARIES)
    set(deps "")
    foreach(link IN LISTS links)
      if(link IN_LIST libraries AND NOT link STREQUAL lib)
        list(APPEND deps ${link})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES deps)
    string(REPLACE ";" "," deps "${deps}")
    string(APPEND manifest "${lib}|${folder}|${deps}\n")
  endforeach()
  set(file ${CMAKE_BINARY_DIR}/TalmarLayerManifest.txt)
  file(WRITE ${file} "${manifest}")
  add_test(NAME LayerOrder
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${file} -DROOT=${PROJECT_SOURCE_DIR}
      -DDOC=${PROJECT_SOURCE_DIR}/docs/architecture.md
      -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerOrderScript.cmake)
  set_tests_properties(LayerOrder PROPERTIES PASS_REGULAR_EXPRESSION "layer order ok")
endfunction()
