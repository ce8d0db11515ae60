# Flags every target of ours gets. A world must be a pure function of its
# seed, so floating point is never contracted or relaxed.
add_compile_options(
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Wold-style-cast -Woverloaded-virtual -Wformat=2
  -Wimplicit-fallthrough
  -ffp-contract=off -fno-fast-math
)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wduplicated-cond -Wlogical-op)
endif()
# SDL and gtest headers use old-style casts.
set(QD_NO_OLD_STYLE_CAST_CHECK -Wno-old-style-cast)

if(QD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(QD_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(QD_FUZZ)
  # Coverage for the fuzz targets; only they link the fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
