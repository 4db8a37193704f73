# cv_layer(NAME DIR [DEPS ...]): a static library from the .cpp files of DIR
# (not recursive), linking the named lower layers. A folder without sources
# yet gives an interface library, so upper layers can link it already.
function(cv_layer name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# cv_test(NAME DIR [DEPS ...]): one GoogleTest program from the .cpp files of
# DIR, run by CTest headless with a timeout per test.
function(cv_test name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "CV_DISPLAY=headless;CV_AUDIO=null;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
               TIMEOUT 120
    DISCOVERY_TIMEOUT 60)
endfunction()
