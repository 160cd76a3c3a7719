# The start tests boot the shipped content pack, whose thumbnails and bundles the build generates.
if(TARGET test_state_start)
  foreach(_t content_art content_bundles)
    if(TARGET ${_t})
      add_dependencies(test_state_start ${_t})
    endif()
  endforeach()
endif()
