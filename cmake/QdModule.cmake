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
