# The Windows build of the whole program (the windows preset): a window
# program without a console, the code page 932 table printer for comparing
# with iconv, GoogleTest from source, and the test binary run by ctest under
# wine with Qt's and the compiler's DLLs on its search path.

# The GUI subsystem: no console window opens beside the program.
set_target_properties(pollen-note PROPERTIES WIN32_EXECUTABLE ON)

add_executable(cp932_tables ${PROJECT_SOURCE_DIR}/tools/cp932_tables.cpp)
target_link_libraries(cp932_tables PRIVATE pollen)
set_target_properties(cp932_tables PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The compiler's runtime DLLs, found once, shipped beside the program (never
# linked a second time into it).
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE PN_LIBSTDCXX_DLL OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(PN_GCC_RUNTIME_DIR ${PN_LIBSTDCXX_DLL} DIRECTORY)
find_file(PN_WINPTHREAD_DLL libwinpthread-1.dll PATHS ${CMAKE_FIND_ROOT_PATH}/lib ${CMAKE_FIND_ROOT_PATH}/bin
          NO_DEFAULT_PATH)
get_filename_component(PN_WINPTHREAD_DIR ${PN_WINPTHREAD_DLL} DIRECTORY)

# Beside the .exe in the build folder, as in the zip: Qt's DLLs, the platform
# and style plugins in their subfolders (Qt looks for them beside the
# program), the compiler's runtime DLLs. The tests and the wine scenarios run
# the program from here.
set(PN_QT_DLLS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network)
if(PN_BUILD_TESTS)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  list(APPEND PN_QT_DLLS Qt6::Test)
endif()
set(PN_DEPLOY_COMMANDS)
foreach(qt IN LISTS PN_QT_DLLS)
  list(APPEND PN_DEPLOY_COMMANDS COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${qt}> ${CMAKE_BINARY_DIR})
endforeach()
foreach(plugin platforms:QWindowsIntegrationPlugin platforms:QOffscreenIntegrationPlugin
               styles:QWindowsVistaStylePlugin)
  string(REPLACE ":" ";" plugin ${plugin})
  list(GET plugin 0 folder)
  list(GET plugin 1 name)
  list(APPEND PN_DEPLOY_COMMANDS
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt6::${name}> ${CMAKE_BINARY_DIR}/${folder})
endforeach()
set(PN_RUNTIME_DLLS ${PN_GCC_RUNTIME_DIR}/libstdc++-6.dll ${PN_GCC_RUNTIME_DIR}/libgcc_s_seh-1.dll
    ${PN_WINPTHREAD_DLL})
add_custom_command(TARGET pollen-note POST_BUILD ${PN_DEPLOY_COMMANDS}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PN_RUNTIME_DLLS} ${CMAKE_BINARY_DIR}
  VERBATIM)

if(PN_BUILD_TESTS AND NOT TARGET GTest::gtest)
  # Debian's GoogleTest source, built with the same compiler: no prebuilt
  # Windows library exists.
  set(PN_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${PN_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# Test files that need POSIX (fork, signals, Unix sockets, mounts) are left
# out; tests/windows/posix_only.txt names each with its reason.
function(pn_windows_posix_only out)
  file(STRINGS ${PROJECT_SOURCE_DIR}/tests/windows/posix_only.txt lines REGEX "^[^#].*:")
  set(kept ${ARGN})
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ":.*" "" file "${line}")
    list(REMOVE_ITEM kept ${PROJECT_SOURCE_DIR}/tests/${file})
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# The whole test binary as one ctest test: each wine start costs about a
# second, so one start for every test case rather than one each. The cases in
# tests/windows/wine_failures.txt are left out.
function(pn_windows_test target)
  file(STRINGS ${PROJECT_SOURCE_DIR}/tests/windows/wine_failures.txt failing REGEX "^[^#]")
  list(JOIN failing ":" failing)
  # Beside the program, where the DLLs and plugins are.
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1 --gtest_filter=-${failing})
  # The suite's own wine prefix; mono and gecko are never asked for.
  set_tests_properties(${target} PROPERTIES TIMEOUT 1200
    ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
endfunction()
