# A layer is a static library made of every .cpp below its folder, so that a new file needs
# no edit of any CMakeLists.txt.
function(kestrilon_layer name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${ARGN})
  target_link_libraries(${name} PRIVATE kestrilon_options)
endfunction()

# One test program per folder of tests/, registered test by test with CTest.
function(kestrilon_test_folder name dir)
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE kestrilon_options GTest::gtest GTest::gtest_main ${ARGN})
  target_compile_definitions(${name} PRIVATE KESTRILON_BUILD_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KESTRILON_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()
