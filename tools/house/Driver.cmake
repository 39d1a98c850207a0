# Adds the house check's screens driver to a build of any version of the game, without touching
# its CMakeLists: given as CMAKE_PROJECT_INCLUDE, it defers adding the driver until the whole
# CMakeLists has run, when stackwit_core (which links everything the game needs) exists.
set(HOUSE_DRIVER_SOURCE ${CMAKE_CURRENT_LIST_DIR}/ScreensDriver.cpp)

function(house_add_screens_driver)
  if(NOT TARGET stackwit_core)
    message(FATAL_ERROR "the house check's screens driver needs the stackwit_core library")
  endif()
  add_executable(stackwit-house-screens ${HOUSE_DRIVER_SOURCE})
  target_link_libraries(stackwit-house-screens PRIVATE stackwit_core)
  set_target_properties(stackwit-house-screens PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL house_add_screens_driver)
