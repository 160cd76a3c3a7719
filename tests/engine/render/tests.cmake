# The canvas picture test draws real widgets: it needs the UI module on top of the renderer.
if(TARGET test_engine_render_canvas AND TARGET engine_ui)
  target_link_libraries(test_engine_render_canvas PRIVATE engine_ui engine_assets)
endif()
