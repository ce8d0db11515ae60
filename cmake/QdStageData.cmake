# Run with cmake -P at build time: makes STAGE/data a fresh copy of SOURCE
# (without recipes/, which only generators read, and without CMakeLists.txt)
# with every folder of GENERATED laid over it.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/data)
file(COPY ${SOURCE}/ DESTINATION ${STAGE}/data
  PATTERN "recipes" EXCLUDE
  PATTERN "CMakeLists.txt" EXCLUDE)
foreach(root ${GENERATED})
  file(GLOB_RECURSE made RELATIVE ${root} ${root}/*)
  foreach(relative ${made})
    if(EXISTS ${STAGE}/data/${relative})
      message(FATAL_ERROR "data/${relative} is both a source file and generated")
    endif()
  endforeach()
  file(COPY ${root}/ DESTINATION ${STAGE}/data)
endforeach()
