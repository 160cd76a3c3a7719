# Asset tests read the bundles the build packs, so they build after them.
if(TARGET test_engine_assets AND TARGET content_bundles)
  add_dependencies(test_engine_assets content_bundles)
endif()

# The packer program itself: packs the fixture folder the same way twice, refuses a broken folder.
if(TARGET bundle-packer)
  add_test(NAME bundle_packer_cli
    COMMAND ${CMAKE_COMMAND} -DPACKER=$<TARGET_FILE:bundle-packer>
      -DFIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures/assets -DWORK=${CMAKE_BINARY_DIR}/bundle_packer_cli
      -P ${CMAKE_CURRENT_LIST_DIR}/PackerCli.cmake)
  set_tests_properties(bundle_packer_cli PROPERTIES LABELS "engine;engine/assets")
endif()
