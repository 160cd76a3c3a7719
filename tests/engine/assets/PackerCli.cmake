# Runs bundle-packer as the build does. Inputs: PACKER, FIXTURES, WORK.
file(REMOVE_RECURSE "${WORK}")
foreach(n 1 2)
  execute_process(COMMAND "${PACKER}" "${FIXTURES}/bundles/thumb/Hair" "${WORK}/${n}/thumb/hair.bytes"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "bundle-packer failed (${rc})")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/1/thumb/hair.bytes" "${WORK}/2/thumb/hair.bytes"
  RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "two packs of one folder differ")
endif()
file(READ "${WORK}/1/thumb/hair.bytes" head LIMIT 12 HEX)
# "DUPBUNDL" (the file header) then "DUAB" (the bundle data's magic).
if(NOT head STREQUAL "44555042554e444c44554142")
  message(FATAL_ERROR "unexpected start of the bundle file: ${head}")
endif()

# A broken folder fails with a message naming the file, and leaves no output behind.
file(MAKE_DIRECTORY "${WORK}/broken")
file(WRITE "${WORK}/broken/a.sprite.json" "{}")
execute_process(COMMAND "${PACKER}" "${WORK}/broken" "${WORK}/broken.bytes" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "a.sprite.json" OR EXISTS "${WORK}/broken.bytes")
  message(FATAL_ERROR "a broken folder was not refused (${rc}): ${err}")
endif()
execute_process(COMMAND "${PACKER}" RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "no usage error without arguments (${rc})")
endif()
