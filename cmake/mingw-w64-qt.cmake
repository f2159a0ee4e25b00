# The whole Windows program, cross-built with mingw-w64 against the Qt, QCoro,
# QtKeychain and qrencode that scripts/windows_deps.sh puts in its cache; the
# host's Qt of the same version runs the code generators (moc, rcc, lrelease).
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
# pkg-config (qrencode's libqrencode.pc) reads the files of the prefixes above,
# which CMake hands it from CMAKE_PREFIX_PATH, and of mingw-w64's own folder,
# never the host's: a library missing for Windows must not be found for Linux.
set(ENV{PKG_CONFIG_LIBDIR} /usr/x86_64-w64-mingw32/lib/pkgconfig)

set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
# zlib goes into the program, as the C++ run-time does: one DLL fewer beside it.
set(ZLIB_USE_STATIC_LIBS ON)
