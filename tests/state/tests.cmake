# The state tests read the shipped content pack too, whose attachment lists and bundles the build generates.
if(TARGET test_state)
  foreach(_t content_art content_bundles)
    if(TARGET ${_t})
      add_dependencies(test_state ${_t})
    endif()
  endforeach()
endif()
