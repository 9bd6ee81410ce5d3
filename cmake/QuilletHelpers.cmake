# Adds every immediate child folder of DIR that has its own CMakeLists.txt, so that
# subsystems add their tests, benchmarks and fuzz targets without touching a shared list.
function(quillet_add_child_dirs dir)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# Sources of a subsystem folder, recursively (one class per header/source pair).
function(quillet_glob_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
    list(APPEND result ${found})
  endforeach()
  list(SORT result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# One test executable per folder: every .cpp of the calling folder plus the shared test main.
#   quillet_add_test_dir(NAME store [UI] [KEYRING] [LIBS ...] [TIMEOUT s])
# UI: links the widget library and runs a QApplication (offscreen).
# KEYRING: runs inside a private D-Bus session with an unlocked keyring (scripts/with-keyring.sh).
function(quillet_add_test_dir)
  cmake_parse_arguments(T "UI;KEYRING" "NAME;TIMEOUT" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  set(target tst_${T_NAME})
  add_executable(${target} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${target} PRIVATE quillet_test_support Qt6::Test ${T_LIBS})
  if(T_UI)
    target_link_libraries(${target} PRIVATE quillet_ui Qt6::Widgets)
    target_compile_definitions(${target} PRIVATE QUILLET_TEST_GUI=1)
  endif()
  quillet_warnings(${target})
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/TestPrecompiled.h)
  if(T_KEYRING)
    add_test(NAME ${T_NAME} COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-keyring.sh $<TARGET_FILE:${target}>)
  else()
    add_test(NAME ${T_NAME} COMMAND ${target})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUILLET_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# The warnings every target of ours compiles with; they are fixed, not silenced.
function(quillet_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  endif()
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a unity source every file is an included one, so GCC takes each lambda that a coroutine
    # frame holds for a type without linkage; a plain build still reports the real cases.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
