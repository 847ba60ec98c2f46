# The Debian packages `coinche` (the client) and `coinche-server`, one per
# install component. dpkg-shlibdeps finds the libraries they link; what they
# load at run time (QML modules, Qt plugins, SQL drivers) is listed here.
configure_file(debian/conffiles.in debian/conffiles @ONLY)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME coinche)
set(CPACK_PACKAGE_VENDOR Tarmivo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Coinche developers <coinche@example.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://coinche.example.com/)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
# The paths written into the unit and the settings follow the configured
# prefix: the packages use the same one.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    message(STATUS "Debian packages need CMAKE_INSTALL_PREFIX=/usr (now ${CMAKE_INSTALL_PREFIX})")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${packages})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME coinche)
set(CPACK_DEBIAN_CLIENT_PACKAGE_SECTION games)
set(CPACK_COMPONENT_CLIENT_DESCRIPTION "online coinche and belote card game
Coinche is the French trick-taking card game for four players in two
teams, played with the 32-card pack. This client plays it and classic
belote online, on a space-themed table: a public queue, training tables
against bots, private lobbies with friends, statistics and achievement
banners. In French and in English.")
string(JOIN ", " CPACK_DEBIAN_CLIENT_PACKAGE_DEPENDS
    qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
    qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-dialogs
    qml6-module-qtquick-shapes qml6-module-qtquick-particles qml6-module-qt-labs-settings
    qml6-module-qtmultimedia qml6-module-qt5compat-graphicaleffects
    libqt6svg6 qt6-qpa-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good)
set(CPACK_DEBIAN_CLIENT_PACKAGE_RECOMMENDS "fonts-noto-color-emoji, gnome-keyring | kwalletmanager")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME coinche-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_COMPONENT_SERVER_DESCRIPTION "game server for the coinche client
The reference server of the coinche client: guests and accounts, a public
queue, training tables against bots, private lobbies, whole games of
coinche and belote, friends, statistics and achievements, over WebSocket.
It runs as a hardened systemd service with its own system user.")
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "libqt6sql6-sqlite, systemd")
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS "libqt6sql6-psql")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_SOURCE_DIR}/debian/postinst
    ${CMAKE_CURRENT_SOURCE_DIR}/debian/prerm
    ${CMAKE_CURRENT_SOURCE_DIR}/debian/postrm
    ${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles)

include(CPack)
