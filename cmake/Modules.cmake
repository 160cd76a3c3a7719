# dressup_library(NAME FOLDER): a static library of every .cpp below FOLDER.
function(dressup_library name folder)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  # One precompiled header for the whole build (engine_core's): a copy per target costs minutes and gigabytes.
  target_precompile_headers(${name} REUSE_FROM engine_core)
endfunction()

# dressup_test_folder(DIR LIB): one GoogleTest executable for the .cpp files of a tests/ sub-folder,
# labelled by its path, so `ctest -L engine` or `ctest -L engine/ui` select it.
function(dressup_test_folder dir lib)
  file(GLOB _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _srcs)
    return()
  endif()
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/tests" "${dir}")
  string(REPLACE "/" "_" tname "test_${rel}")
  add_executable(${tname} ${_srcs})
  # tests/engine/<module> links only its module, so one module's breakage does not stop the others' tests.
  string(REGEX MATCH "^engine/([a-z]+)" _m "${rel}")
  if(_m AND TARGET engine_${CMAKE_MATCH_1})
    set(lib engine_${CMAKE_MATCH_1})
  endif()
  target_link_libraries(${tname} PRIVATE ${lib} testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  target_precompile_headers(${tname} REUSE_FROM engine_core)
  target_compile_definitions(${tname} PRIVATE DRESSUP_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    DRESSUP_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # One label, the folder path: `ctest -L` takes a regular expression, so -L engine selects engine/ui too.
  gtest_discover_tests(${tname} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${rel}")
endfunction()
