# The studio's tests boot the game on the shipped templates and the generated art and bundles.
if(TARGET test_hub_studio)
  foreach(_t content_art content_bundles)
    if(TARGET ${_t})
      add_dependencies(test_hub_studio ${_t})
    endif()
  endforeach()
endif()
