# The gold and sign-in tests boot the shipped content pack, whose pictures and bundles the build generates.
# They register the wardrobe's and the hub's panels too, so they run in a program of their own.
if(TARGET test_economy_gold)
  foreach(_t content_art content_bundles)
    if(TARGET ${_t})
      add_dependencies(test_economy_gold ${_t})
    endif()
  endforeach()
endif()
