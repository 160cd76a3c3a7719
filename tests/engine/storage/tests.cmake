# record-dump prints a record file the runtime's formatter wrote, Chinese text and all, and refuses a cut one.
if(TARGET record-dump)
  add_test(NAME record_dump_prints_json
    COMMAND record-dump "${CMAKE_SOURCE_DIR}/tests/fixtures/records/room.bin")
  set_tests_properties(record_dump_prints_json PROPERTIES LABELS "engine;engine/storage"
    PASS_REGULAR_EXPRESSION "\"\\$class\": \"LocalRoomData\".*\"Text\": \"你好！\".*\"ColorString\": \"FF00FFFF\"")
  add_test(NAME record_dump_refuses_damage
    COMMAND record-dump "${CMAKE_SOURCE_DIR}/tests/fixtures/records/truncated.bin")
  set_tests_properties(record_dump_refuses_damage PROPERTIES LABELS "engine;engine/storage" WILL_FAIL TRUE)
endif()
