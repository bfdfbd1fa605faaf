# The Debian package, made by CPack from what the install rules install
# (scripts/package.sh runs it over the release build, without rebuilding).
# Its dependencies are found by dpkg-shlibdeps from the programs, its
# version is the project's. Debian asks every package for a copyright file
# and a changelog in its documentation folder: they are installed here.

set(VORNAK_PACKAGE_MAINTAINER "Vornak maintainers <maintainers@vornak.example.org>"
  CACHE STRING "The Maintainer of the Debian package (the project has no mail domain yet: a placeholder)")

# The changelog's date in the form Debian wants, "Wed, 16 Dec 2026 00:00:00 +0000",
# from the release date (YYYY-MM-DD); the week day by Zeller's congruence.
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" date_ok "${VORNAK_RELEASE_DATE}")
if(NOT date_ok)
  message(FATAL_ERROR "VORNAK_RELEASE_DATE must be YYYY-MM-DD, not \"${VORNAK_RELEASE_DATE}\"")
endif()
math(EXPR year "${CMAKE_MATCH_1}")
math(EXPR month "1${CMAKE_MATCH_2} - 100")  # no leading zero: it would read as octal
math(EXPR day "1${CMAKE_MATCH_3} - 100")
set(z_year ${year})
set(z_month ${month})
if(month LESS 3)
  math(EXPR z_month "${month} + 12")
  math(EXPR z_year "${year} - 1")
endif()
math(EXPR week_day "(${day} + 13 * (${z_month} + 1) / 5 + ${z_year} % 100 + ${z_year} % 100 / 4 + ${z_year} / 400 + 5 * (${z_year} / 100)) % 7")
set(week_days Sat Sun Mon Tue Wed Thu Fri)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
math(EXPR month_index "${month} - 1")
list(GET week_days ${week_day} week_day_name)
list(GET months ${month_index} month_name)
set(VORNAK_RELEASE_DATE_RFC2822 "${week_day_name}, ${CMAKE_MATCH_3} ${month_name} ${year} 00:00:00 +0000")

install(FILES cmake/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
vornak_add_compressed_doc(cmake/debian/changelog.in ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornak)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "five in a row against the computer or another player")
# Debian's long description: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [[
Vornak is a game of five in a row on an unbounded grid. The cross and
the naught place stones in turn; whoever completes five or more in a row,
column or diagonal wins. Each side is played by a person, who clicks on
the board, or by one of two computer players: the classic player, which
looks a few moves ahead through a tree of winning patterns, and the strong
player, which reads the threats on the board and searches deeper, at five
levels from beginner to master. Games can be saved, stepped through and
played on from any move; an unfinished game waits for the next start.

The package holds the game, its companion vornak-cli, which plays, shows
and analyses saved games on the command line, pbrain-vornak, which lets
Gomoku tournament managers run the computer player, and their manual pages.]])
set(CPACK_PACKAGE_CONTACT "${VORNAK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VORNAK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # vornak_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

# Install with DESTDIR, so that install-time code sees the package's prefix
# (the desktop entry names the launcher by its installed path).
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)

set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_OUTPUT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackConfig.cmake)
set(CPACK_SOURCE_GENERATOR "")  # sources are shared through the repository

include(CPack)
