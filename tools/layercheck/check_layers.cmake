# Fails on any #include that points up the layer order.
#   cmake -DROOT=<source tree> -DMAP=<layer_map.cmake> -P check_layers.cmake
# Each library's folder may include its own headers and those of the
# libraries it depends on, directly or through others; a header of any
# other library's folder is an upward (or sideways) include.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT OR NOT MAP)
  message(FATAL_ERROR "usage: cmake -DROOT=<tree> -DMAP=<layer_map.cmake> -P check_layers.cmake")
endif()
include(${MAP})

# The owner of each folder.
foreach(name ${CV_LAYER_NAMES})
  set(owner_of_${CV_LAYER_DIR_${name}} ${name})
endforeach()

# Everything a library may see: itself and its dependencies' closure.
foreach(name ${CV_LAYER_NAMES})
  set(seen ${name})
  set(queue ${CV_LAYER_DEPS_${name}})
  while(queue)
    list(POP_FRONT queue dep)
    if(DEFINED CV_LAYER_DIR_${dep} AND NOT dep IN_LIST seen)
      list(APPEND seen ${dep})
      list(APPEND queue ${CV_LAYER_DEPS_${dep}})
    endif()
  endwhile()
  set(visible_${name} ${seen})
endforeach()

set(violations 0)
foreach(name ${CV_LAYER_NAMES})
  set(dir ${CV_LAYER_DIR_${name}})
  file(GLOB files ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.c)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      get_filename_component(header_dir ${header} DIRECTORY)
      if(NOT DEFINED owner_of_${header_dir})
        continue()
      endif()
      set(owner ${owner_of_${header_dir}})
      if(NOT owner IN_LIST visible_${name})
        file(RELATIVE_PATH rel ${ROOT} ${f})
        message("${rel} (${name}) includes ${header} (${owner}), which ${name} does not depend on")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) point up the layer order")
endif()
message("layer check: no include points up the layer order")
