# The economy tests boot the shipped content pack, whose thumbnails and bundles the build generates.
if(TARGET test_economy)
  foreach(_t content_art content_bundles)
    if(TARGET ${_t})
      add_dependencies(test_economy ${_t})
    endif()
  endforeach()
endif()
