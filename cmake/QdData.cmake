# Asset generators: tools whose output is packed into data/game.dat with the
# files under data/. Call from a tool's CMakeLists.txt:
#
#   qd_data_generator(<name>
#     OUTPUT_SUBDIR <folder under data/>        for example game/se
#     OUTPUTS <file> ...                        names the command writes there
#     COMMAND <program> [args...] ...           <OUTPUT_DIR> stands for that folder
#     [DEPENDS <file or target> ...])           recipes, the generator's own sources
#
# A generator that lays out its own tree passes OUTPUT_SUBDIR . : then
# <OUTPUT_DIR> is the folder holding data/, OUTPUTS are paths under data/,
# and anything it writes beside data/ (cell lists, say) is not packed.
#
# The command runs at build time when a DEPENDS entry changes. It writes into
# a folder of its own; the data build stages it over the source tree, so
# OUTPUTS land in the archive as data\<OUTPUT_SUBDIR>\<file>.
set(QD_DATA_GENERATED_DIR ${CMAKE_BINARY_DIR}/data-generated)

function(qd_data_generator name)
  # Parsed by hand so that COMMAND may be given more than once.
  set(subdir "")
  set(outputs_named "")
  set(depends "")
  set(commands "")
  set(mode "")
  foreach(arg IN LISTS ARGN)
    if(arg MATCHES "^(OUTPUT_SUBDIR|OUTPUTS|DEPENDS|COMMAND)$")
      set(mode ${arg})
      if(arg STREQUAL "COMMAND")
        list(APPEND commands COMMAND)
      endif()
    elseif(mode STREQUAL "OUTPUT_SUBDIR")
      set(subdir ${arg})
    elseif(mode STREQUAL "OUTPUTS")
      list(APPEND outputs_named ${arg})
    elseif(mode STREQUAL "DEPENDS")
      list(APPEND depends ${arg})
    elseif(mode STREQUAL "COMMAND")
      list(APPEND commands ${arg})
    else()
      message(FATAL_ERROR "qd_data_generator(${name}): unexpected argument ${arg}")
    endif()
  endforeach()
  if(NOT subdir OR NOT outputs_named OR NOT commands)
    message(FATAL_ERROR "qd_data_generator(${name}): OUTPUT_SUBDIR, OUTPUTS and COMMAND are required")
  endif()
  if(subdir MATCHES "(^/|\\.\\.|\\\\)")
    message(FATAL_ERROR "qd_data_generator(${name}): OUTPUT_SUBDIR must be a plain relative folder")
  endif()
  set(root ${QD_DATA_GENERATED_DIR}/${name})
  if(subdir STREQUAL ".")
    set(out_dir ${root})
    list(TRANSFORM outputs_named PREPEND ${root}/data/ OUTPUT_VARIABLE outputs)
  else()
    set(out_dir ${root}/data/${subdir})
    list(TRANSFORM outputs_named PREPEND ${out_dir}/ OUTPUT_VARIABLE outputs)
  endif()
  list(TRANSFORM commands REPLACE "<OUTPUT_DIR>" "${out_dir}")
  # A fresh folder each run, so a file the generator stopped writing is not packed.
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${root}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    ${commands}
    DEPENDS ${depends}
    COMMENT "Generating data: ${name}"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${outputs})
  set_property(GLOBAL APPEND PROPERTY QD_DATA_GENERATORS ${name})
  set_property(GLOBAL APPEND PROPERTY QD_DATA_GENERATED_ROOTS ${root}/data)
  set_property(GLOBAL APPEND PROPERTY QD_DATA_GENERATED_FILES ${outputs})
endfunction()
