# Warnings and sanitizers apply to every target of the project; Qt and the
# other imported targets come in as system headers, so their warnings stay out.
add_compile_options(
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wimplicit-fallthrough -Wcast-qual -Wformat=2)
if(TALLY_WERROR)
  add_compile_options(-Werror)
endif()
# GCC 12 reports std::variant members as "maybe uninitialized" in optimised
# builds where they are not (a known false positive of its flow analysis);
# with -Werror that would fail the release build over library code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-maybe-uninitialized)
endif()

if(TALLY_SANITIZE)
  set(_tally_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
  add_compile_options(${_tally_sanitizers})
  add_link_options(${_tally_sanitizers})
endif()

if(TALLY_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang: use the fuzz preset")
  endif()
  # Everything is instrumented for coverage; only the fuzz executables link
  # libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
