# The content test reads what the art generator and the bundle packer produce.
if(TARGET test_content AND TARGET content_art)
  add_dependencies(test_content content_art)
endif()
