# qd_module(target folder deps...): one static library from every .cpp under
# a folder. Files ending in Sdl/Gl/Png (the real host backends) are ordinary
# sources here; the folder layout keeps them apart.
function(qd_module target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
  set(QD_LAST_MODULE ${target} PARENT_SCOPE)
endfunction()

# qd_tool_library(target deps...): the library of a tool folder, every .cpp
# in it but main.cpp, shared with the tests, fuzz targets and benchmarks
# through QD_TOOL_LIBRARIES.
function(qd_tool_library target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QD_TOOL_LIBRARIES ${target})
endfunction()
