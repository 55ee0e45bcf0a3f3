# SPDX-License-Identifier: GPL-3.0-or-later
# The host's JSON headers for the browser build. The host's own package would put all of
# /usr/include on the compile line, whose C library headers would hide Emscripten's, so only
# the library's folder is linked into the build tree.
find_path(QUILLMAR_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH REQUIRED)
set(dir ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${dir})
file(CREATE_LINK ${QUILLMAR_JSON_INCLUDE}/nlohmann ${dir}/nlohmann SYMBOLIC)
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                        INTERFACE_INCLUDE_DIRECTORIES ${dir})
endif()
