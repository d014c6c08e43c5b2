# Every library exposes its headers under its folder's path from the repository root
# ("platform/core/Bitmap.h", "formats/uConfig.h") through an include root of its own in the build
# tree, which holds a link to that one folder. A target therefore finds only the headers of the
# libraries it links, and a layer cannot include what it must not.
function(lv_expose_headers target)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${relative} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${relative} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# One library per folder: every .cpp directly in the folder (and in the SUBDIRS named) belongs to it.
function(lv_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SUBDIRS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(subdir ${ARG_SUBDIRS})
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${subdir}/*.cpp)
    list(APPEND sources ${more})
  endforeach()
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  lv_expose_headers(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# A program that runs from the staged program folder and is installed into the program folder, with a
# link in bin/ unless it is INTERNAL (a helper that only our programs start).
function(lv_stage_program target)
  cmake_parse_arguments(ARG "INTERNAL" "" "" ${ARGN})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LV_STAGE_DIR})
  install(TARGETS ${target} RUNTIME DESTINATION ${LV_INSTALL_PROGRAM_DIR})
  if(NOT ARG_INTERNAL)
    install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
      file(CREATE_LINK ../${LV_INSTALL_PROGRAM_DIR}/${target}
           \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${target}\" SYMBOLIC)")
  endif()
endfunction()
