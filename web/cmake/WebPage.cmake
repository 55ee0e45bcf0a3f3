# SPDX-License-Identifier: GPL-3.0-or-later
# The browser page, built with the desktop program: this source tree configured once more with
# Debian's Emscripten (web/cmake/Toolchain.cmake, the core only) into web/ of this build; the
# page itself lands in web/web/page. Its test drives the page in headless Chromium against this
# build's quillmar-cli.
include(ExternalProject)
set(QUILLMAR_WEB_BUILD ${CMAKE_BINARY_DIR}/web)
ExternalProject_Add(quillmar-web
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${QUILLMAR_WEB_BUILD}
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/web/cmake/Toolchain.cmake
             -DCMAKE_BUILD_TYPE=Release
             -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
  INSTALL_COMMAND ""
  # The page follows every change of the core and of web/; its own build knows what is new.
  BUILD_ALWAYS ON)
set(QUILLMAR_WEB_PAGE ${QUILLMAR_WEB_BUILD}/web/page)

if(QUILLMAR_BUILD_TESTS)
  # Debian's python3, which has python3-selenium.
  add_test(NAME web_page
           COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/web/tests/page_test.py
                   ${QUILLMAR_WEB_PAGE} $<TARGET_FILE:quillmar-cli>)
  set_tests_properties(web_page PROPERTIES TIMEOUT 900 LABELS web)
  add_test(NAME web_page_native
           COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/web/tests/page_native_test.py
                   ${QUILLMAR_WEB_PAGE} $<TARGET_FILE:quillmar-cli>
                   ${PROJECT_SOURCE_DIR}/tests/support/data)
  set_tests_properties(web_page_native PROPERTIES TIMEOUT 300 LABELS web)
endif()
