# The scene editor tests use the shipped templates and the scene catalogue's bundles, which the build draws.
if(TARGET test_hub_room)
  foreach(_t content_art content_bundles)
    if(TARGET ${_t})
      add_dependencies(test_hub_room ${_t})
    endif()
  endforeach()
endif()
