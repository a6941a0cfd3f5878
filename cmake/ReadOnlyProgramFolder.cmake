# Run by CPack on the staged tree before it is packaged.
file(GLOB_RECURSE staged_folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(folder IN LISTS staged_folders)
  if(IS_DIRECTORY "${folder}" AND folder MATCHES "/opt/ley48217g$")
    file(CHMOD "${folder}" PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
