# Whole-game runs: the program plays a headless script on the shipped content pack, each in a data folder
# emptied first, so every run is a new player's first start.
set(_dir "${CMAKE_CURRENT_LIST_DIR}")
function(dressup_scenario name script)
  set(_data "${CMAKE_BINARY_DIR}/test-data/scenario-${name}")
  add_test(NAME scenario_${name}_fresh COMMAND ${CMAKE_COMMAND} -E rm -rf "${_data}")
  set_tests_properties(scenario_${name}_fresh PROPERTIES FIXTURES_SETUP scenario_${name} LABELS "scenarios")
  add_test(NAME scenario_${name}
    COMMAND dressup --headless --script "${script}" --data-dir "${_data}/data" --pictures-dir "${_data}/pictures" ${ARGN})
  set_tests_properties(scenario_${name} PROPERTIES FIXTURES_REQUIRED scenario_${name} LABELS "scenarios")
endfunction()
dressup_scenario(demo "${CMAKE_SOURCE_DIR}/content/demo.txt" --lang English)
dressup_scenario(start "${_dir}/start.txt" --lang English)
dressup_scenario(start_cn "${_dir}/start-cn.txt" --lang ChineseTraditional)
