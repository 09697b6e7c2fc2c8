# `make package`: a Debian package of everything `cmake --install` puts in place, under /usr.
# dpkg-shlibdeps names the libraries the program links, Qt's among them, with the versions
# this machine built against; the fonts it draws with are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmo)
set(CPACK_PACKAGE_VENDOR "Pelmo developers")
set(CPACK_PACKAGE_CONTACT "Pelmo developers <pelmo@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for chess diagrams in text")
set(CPACK_PACKAGE_DESCRIPTION [[
Pelmo sets up a chess position with the mouse and copies it to the
clipboard as a text diagram, drawn with box-drawing characters and
one-character kanji piece names, ready to paste into a post on a message
board; such diagrams paste back too. Every square shows how many pieces
of each side reach it. The interface is in Japanese or English.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PELMO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# DejaVu Sans draws the counts on the squares; IPA Gothic the menus, the title and the box.
# Qt's own translations put its dialogs in the interface's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-ipafont-gothic, qt6-translations-l10n")
# Without its Wayland plugin Qt runs through XWayland on a Wayland desktop, blurred at
# fractional scales.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
