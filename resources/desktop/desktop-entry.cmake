# Run when installing, to install the launcher entry with the path of the program under the
# prefix being installed to, which is only known then. Takes PELMO_TEMPLATE, PELMO_WORK_DIR,
# PELMO_BINDIR, PELMO_DATADIR, PELMO_APP_ID and PELMO_WM_CLASS.
cmake_path(ABSOLUTE_PATH PELMO_BINDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE OUTPUT_VARIABLE bindir)
cmake_path(ABSOLUTE_PATH PELMO_DATADIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE OUTPUT_VARIABLE datadir)
set(PELMO_EXEC "${bindir}/pelmo")
# A path with characters that Exec reserves goes in double quotes, with the four that stay
# special there escaped; a backslash is then doubled once more, as in every desktop string.
if(PELMO_EXEC MATCHES "[^-A-Za-z0-9_./+@%,:=]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" PELMO_EXEC "${PELMO_EXEC}")
  string(REPLACE "\\" "\\\\" PELMO_EXEC "${PELMO_EXEC}")
  set(PELMO_EXEC "\"${PELMO_EXEC}\"")
endif()
# One entry per destination, so that installations running at once do not share a file.
string(MD5 destination "$ENV{DESTDIR}${datadir}")
set(entry "${PELMO_WORK_DIR}/${destination}/${PELMO_APP_ID}.desktop")
configure_file("${PELMO_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE FILES "${entry}")
