# The Qt-free part of the program on its own: src/core and src/platform with
# their tests. Used by the cross build for Windows, where Qt is not at hand.
# Files that include Qt headers are left out, whatever their folder.

function(pn_qt_free out)
  set(kept)
  foreach(file IN LISTS ARGN)
    file(STRINGS ${file} qt_lines REGEX "#include <Q")
    if(NOT qt_lines)
      list(APPEND kept ${file})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# Programs run without the compiler's runtime DLLs beside them.
if(MINGW)
  add_link_options(-static)
endif()

file(GLOB PN_CORE_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/core/*.cpp ${PROJECT_SOURCE_DIR}/src/platform/*.cpp)
pn_qt_free(PN_CORE_SOURCES ${PN_CORE_SOURCES})
add_library(pollen_core STATIC ${PN_CORE_SOURCES})
target_include_directories(pollen_core PUBLIC ${PROJECT_SOURCE_DIR}/src)

# Prints the code page 932 conversion in both directions, for comparing one
# platform's converter with another's (scripts/compare_cp932.sh).
add_executable(cp932_tables ${PROJECT_SOURCE_DIR}/tools/cp932_tables.cpp)
target_link_libraries(cp932_tables PRIVATE pollen_core)

if(PN_BUILD_TESTS)
  # GoogleTest built from source with the same compiler: Debian's source
  # package, since no prebuilt Windows library exists.
  set(PN_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${PN_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

  file(GLOB PN_CORE_TESTS CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/tests/core/*.cpp ${PROJECT_SOURCE_DIR}/tests/platform/*.cpp)
  pn_qt_free(PN_CORE_TESTS ${PN_CORE_TESTS})
  add_executable(pollen_core_tests ${PN_CORE_TESTS})
  target_include_directories(pollen_core_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(pollen_core_tests PRIVATE pollen_core GTest::gtest_main)
  target_compile_definitions(pollen_core_tests PRIVATE
    PN_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")

  enable_testing()
  add_test(NAME pollen_core_tests COMMAND pollen_core_tests)
  set_tests_properties(pollen_core_tests PROPERTIES TIMEOUT 600)
endif()
