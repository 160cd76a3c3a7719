# The character tests wear the shipped body and garments, whose bundles and attachment lists the build generates.
if(TARGET test_character)
  foreach(_t content_art content_bundles)
    if(TARGET ${_t})
      add_dependencies(test_character ${_t})
    endif()
  endforeach()
endif()
