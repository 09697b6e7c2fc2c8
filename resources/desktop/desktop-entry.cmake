# Run when installing, to write the launcher entry with the path of the program under the
# prefix being installed to, which is only known then. Takes PELMO_TEMPLATE, PELMO_OUTPUT,
# PELMO_BINDIR, PELMO_APP_ID and PELMO_WM_CLASS.
cmake_path(ABSOLUTE_PATH PELMO_BINDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE OUTPUT_VARIABLE bindir)
set(PELMO_EXEC "${bindir}/pelmo")
# A path with characters that Exec reserves goes in double quotes, with the four that stay
# special there escaped; a backslash is then doubled once more, as in every desktop string.
if(PELMO_EXEC MATCHES "[^-A-Za-z0-9_./+@%,:=]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" PELMO_EXEC "${PELMO_EXEC}")
  string(REPLACE "\\" "\\\\" PELMO_EXEC "${PELMO_EXEC}")
  set(PELMO_EXEC "\"${PELMO_EXEC}\"")
endif()
configure_file("${PELMO_TEMPLATE}" "${PELMO_OUTPUT}" @ONLY)
