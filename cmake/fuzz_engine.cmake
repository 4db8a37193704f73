# CV_FUZZ: the tree built for AFL++ (Debian package afl++) with g++ itself,
# so the CP932 literal flag stays as it is. GCC's trace-pc coverage on every
# object, a hook of ours (tests/fuzz/afl_coverage_hook.cpp) that counts edges
# in the AFL++ runtime's map, and the runtime linked into every program; the
# fuzz targets link AFL++'s driver (persistent mode, inputs in shared memory).
set(CV_AFL_FOLDERS /usr/lib/afl /usr/local/lib/afl)
find_file(CV_AFL_RUNTIME afl-compiler-rt.o PATHS ${CV_AFL_FOLDERS} NO_DEFAULT_PATH)
find_file(CV_AFL_DRIVER libAFLDriver.a PATHS ${CV_AFL_FOLDERS} NO_DEFAULT_PATH)
if(NOT CV_AFL_RUNTIME OR NOT CV_AFL_DRIVER)
  message(FATAL_ERROR "CV_FUZZ needs AFL++ (Debian package afl++; scripts/setup --fuzz installs it)")
endif()

set(hook_source ${PROJECT_SOURCE_DIR}/tests/fuzz/afl_coverage_hook.cpp)
set(hook_object ${CMAKE_BINARY_DIR}/afl_coverage_hook.o)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -O2 -fPIC -c ${hook_source} -o ${hook_object}
                RESULT_VARIABLE hook_result ERROR_VARIABLE hook_error)
if(NOT hook_result EQUAL 0)
  message(FATAL_ERROR "CV_FUZZ: the coverage hook did not compile: ${hook_error}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${hook_source})

add_compile_options(-fsanitize-coverage=trace-pc)
add_link_options(${hook_object} ${CV_AFL_RUNTIME})
set(CV_FUZZ_ENGINE_DRIVER ${CV_AFL_DRIVER})
