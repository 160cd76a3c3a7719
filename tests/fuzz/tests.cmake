# libFuzzer targets: built only when DRESSUP_FUZZ is ON and the compiler is clang (tests/fuzz/run.sh
# configures build/fuzz that way). Always included, so it must do nothing otherwise.
if(DRESSUP_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_subdirectory("${CMAKE_CURRENT_LIST_DIR}" "${CMAKE_BINARY_DIR}/tests/fuzz")
elseif(DRESSUP_FUZZ)
  message(WARNING "DRESSUP_FUZZ needs clang; the fuzz targets are not built")
endif()
