# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the page's core with Debian's Emscripten: the core-only configure, exceptions on (the
# solver reports its failures by throwing) as WebAssembly's own, which cost nothing until one
# is thrown where the emulated ones call out to JavaScript around every call that may throw,
# and the host's header-only JSON library.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions")
# Linking runs Emscripten's JavaScript passes, which need acorn; Debian keeps it here.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/nlohmann_json CACHE PATH "" FORCE)
set(QUILLMAR_BUILD_UI OFF CACHE BOOL "" FORCE)
set(QUILLMAR_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(QUILLMAR_BUILD_BENCH OFF CACHE BOOL "" FORCE)
