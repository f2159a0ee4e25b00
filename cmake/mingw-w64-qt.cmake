# The whole Windows program, cross-built with mingw-w64 against the Qt and QCoro
# that scripts/windows_deps.sh puts in its cache; the host's Qt of the same
# version runs the code generators (moc, rcc, lrelease).
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

execute_process(
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows_deps.sh prefixes
  OUTPUT_VARIABLE tally_windows_prefixes OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
foreach(prefix IN LISTS tally_windows_prefixes)
  if(NOT IS_DIRECTORY ${prefix})
    message(FATAL_ERROR "${prefix} is missing: run scripts/windows_deps.sh first")
  endif()
endforeach()
list(PREPEND CMAKE_FIND_ROOT_PATH ${tally_windows_prefixes})
list(PREPEND CMAKE_PREFIX_PATH ${tally_windows_prefixes})

set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
# zlib goes into the program, as the C++ run-time does: one DLL fewer beside it.
set(ZLIB_USE_STATIC_LIBS ON)
