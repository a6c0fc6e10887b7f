# SPDX-License-Identifier: GPL-3.0-or-later
# What the programs know about their own build: the release version (project(VERSION), the one place
# it is set), the git commit when built from a checkout, and where the installed data lies relative to
# the installed programs. Written to a header that only the core's version and install-layout sources
# include, so a new commit rebuilds two files, not the whole tree.
include(GNUInstallDirs)

# -DQUORVANE_GIT_COMMIT=... names the commit of a source tree without .git (a distribution build);
# otherwise it is asked from git when the sources are a checkout, and left empty in a tarball.
if(NOT DEFINED QUORVANE_GIT_COMMIT)
  set(QUORVANE_GIT_COMMIT "")
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${PROJECT_SOURCE_DIR}" rev-parse --short=12 HEAD
      OUTPUT_VARIABLE commit RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT failed)
      set(QUORVANE_GIT_COMMIT "${commit}")
      # Configure again when HEAD moves (checkout, commit, rebase), so the commit shown stays true.
      foreach(file HEAD logs/HEAD)
        execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${PROJECT_SOURCE_DIR}" rev-parse --path-format=absolute
          --git-path ${file} OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(path AND EXISTS "${path}")
          set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
        endif()
      endforeach()
    endif()
  endif()
endif()

file(RELATIVE_PATH QUORVANE_BINDIR_TO_DATADIR "${CMAKE_INSTALL_FULL_BINDIR}"
  "${CMAKE_INSTALL_FULL_DATADIR}/quorvane")
set(QUORVANE_CONFIGURED_DATADIR "${CMAKE_INSTALL_FULL_DATADIR}/quorvane")

configure_file("${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in" "${PROJECT_BINARY_DIR}/generated/BuildInfo.h" @ONLY)
