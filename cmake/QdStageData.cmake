# Run with cmake -P at build time: makes STAGE/data a fresh copy of SOURCE
# without its top-level items named in UNPACKED (recipes/, which only
# generators read, and CMakeLists.txt), with every folder of GENERATED laid
# over it.
cmake_minimum_required(VERSION 3.25)  # script mode starts with old policies
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/data)
file(GLOB top_level RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(item ${top_level})
  if(NOT item IN_LIST UNPACKED)
    file(COPY ${SOURCE}/${item} DESTINATION ${STAGE}/data)
  endif()
endforeach()
foreach(root ${GENERATED})
  file(GLOB_RECURSE made RELATIVE ${root} ${root}/*)
  foreach(relative ${made})
    if(EXISTS ${STAGE}/data/${relative})
      message(FATAL_ERROR "data/${relative} is both a source file and generated")
    endif()
  endforeach()
  file(COPY ${root}/ DESTINATION ${STAGE}/data)
endforeach()
