# Unity builds: a batch of sources compiles as one unit, so the standard,
# Qt and GoogleTest headers that take most of a unit's time are read once per
# batch rather than once per source. The program's own sources keep helpers in
# unnamed namespaces under short names that neighbours share; the sources
# listed in unity_separate.txt compile on their own for that reason.
# A unity build can hide a source's missing include behind a neighbour's, so
# scripts/check_includes.sh parses every source on its own.
option(DRELK_UNITY "Compile the sources in batches (unity build)" ON)
set(DRELK_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unit of the unity build")

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/unity_separate.txt drelk_unity_separate REGEX "^[^#]")

function(drelk_unity target)
  if(NOT DRELK_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${DRELK_UNITY_BATCH_SIZE})
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    if(relative IN_LIST drelk_unity_separate)
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
