# The wardrobe tests dress the shipped body and garments, whose bundles and attachment lists the build generates.
if(TARGET test_character_dress)
  foreach(_t content_art content_bundles)
    if(TARGET ${_t})
      add_dependencies(test_character_dress ${_t})
    endif()
  endforeach()
endif()
