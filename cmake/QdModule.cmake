# qd_module(target FOLDERS folder... [PUBLIC deps...] [PRIVATE deps...]): one
# static library from every .cpp under the folders. PRIVATE deps are linked
# but their headers stay out of reach of the libraries above. Files ending in
# Sdl/Gl/Png (the real host backends) are ordinary sources here; the folder
# layout keeps them apart.
function(qd_module target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;PUBLIC;PRIVATE")
  set(sources)
  foreach(folder ${arg_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${arg_PUBLIC})
  endif()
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
