# The game program's own tests: its command line (linked against the program's library) and headless runs.
if(TARGET test_app_dressup)
  target_link_libraries(test_app_dressup PRIVATE dressup_app)
endif()
set(_dir "${CMAKE_CURRENT_LIST_DIR}")
add_test(NAME app_dressup_headless_frames
  COMMAND dressup --headless --frames 5 --data-dir "${CMAKE_BINARY_DIR}/test-data/headless-frames")
add_test(NAME app_dressup_empty_scene_script
  COMMAND dressup --headless --script "${_dir}/empty-scene.txt" --data-dir "${CMAKE_BINARY_DIR}/test-data/empty-scene")
# A failed expectation exits non-zero and prints the line.
add_test(NAME app_dressup_failed_expectation
  COMMAND dressup --headless --script "${_dir}/failing.txt" --data-dir "${CMAKE_BINARY_DIR}/test-data/failing")
set_tests_properties(app_dressup_failed_expectation PROPERTIES WILL_FAIL TRUE)
add_test(NAME app_dressup_bad_flag COMMAND dressup --frames=oops)
set_tests_properties(app_dressup_bad_flag PROPERTIES WILL_FAIL TRUE)
# The program itself does not ask for SDL2: only the window front end opens it, at run time.
add_test(NAME app_dressup_does_not_link_sdl
  COMMAND sh -c "! readelf -d \"$<TARGET_FILE:dressup>\" | grep -q SDL2")
set_tests_properties(app_dressup_headless_frames app_dressup_empty_scene_script app_dressup_failed_expectation
  app_dressup_bad_flag app_dressup_does_not_link_sdl PROPERTIES LABELS "app/dressup")
# A second copy of the game on a data folder that a running one holds (flock(1) stands in for it) is refused.
set(_locked "${CMAKE_BINARY_DIR}/test-data/locked")
add_test(NAME app_dressup_second_copy_refused
  COMMAND sh -c "mkdir -p '${_locked}' && flock '${_locked}/.lock' \"$0\" --headless --frames 1 --data-dir '${_locked}'"
          $<TARGET_FILE:dressup>)
set_tests_properties(app_dressup_second_copy_refused PROPERTIES LABELS "app/dressup"
  PASS_REGULAR_EXPRESSION "another copy of the game is already running on the data folder")
# A folder given as the script is refused before anything runs.
add_test(NAME app_dressup_folder_as_script
  COMMAND dressup --headless --script "${_dir}" --data-dir "${CMAKE_BINARY_DIR}/test-data/folder-script")
set_tests_properties(app_dressup_folder_as_script PROPERTIES LABELS "app/dressup"
  PASS_REGULAR_EXPRESSION "is a directory")
