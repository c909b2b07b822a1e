# Builds the Debian package, unpacks it into a scratch root as dpkg would, and runs the program
# from there: it must find its vault, print the default chart to an A4 PDF and write nothing
# inside its own installation.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${WORK}/root)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${status})\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(cpack --config ${CPACK_CONFIG} -G DEB -B ${WORK}/out)
file(GLOB package ${WORK}/out/vespera_*.deb)
list(LENGTH package found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "expected one vespera_*.deb in ${WORK}/out, found: ${package}")
endif()

# What the package manager must install alongside: the web engine, SQLite, OpenSSL, and the
# pieces Qt loads at run time.
run(dpkg-deb --field ${package} Depends)
foreach(dependency libqt6webenginecore6 libqt6webenginecore6-bin libqt6webenginewidgets6 qt6-qpa-plugins libsqlite3-0 libssl3)
  if(NOT out MATCHES "(^|, )${dependency}( |,|$)")
    message(FATAL_ERROR "Depends lacks ${dependency}: ${out}")
  endif()
endforeach()

run(dpkg-deb -x ${package} ${WORK}/root)
set(root ${WORK}/root)
foreach(file usr/bin/vespera usr/share/vespera/resources/texts.enc usr/share/applications/app.vespera.desktop
             usr/share/icons/hicolor/48x48/apps/app.vespera.png usr/share/icons/hicolor/256x256/apps/app.vespera.png)
  if(NOT EXISTS ${root}/${file})
    message(FATAL_ERROR "the package lacks /${file}")
  endif()
endforeach()

run(desktop-file-validate ${root}/usr/share/applications/app.vespera.desktop)
if(NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate:\n${out}")
endif()

file(GLOB_RECURSE installed_before LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)

set(ENV{HOME} ${WORK}/home)
set(ENV{XDG_DATA_HOME} ${WORK}/home/data)
set(ENV{XDG_CONFIG_HOME} ${WORK}/home/config)
set(ENV{XDG_CACHE_HOME} ${WORK}/home/cache)
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{QTWEBENGINE_DISABLE_SANDBOX} 1)
set(ENV{QTWEBENGINE_CHROMIUM_FLAGS} "--disable-gpu")
execute_process(COMMAND ${root}/usr/bin/vespera --print-to-pdf ${WORK}/page.pdf
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 150)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the unpacked program exited with ${status}\n${out}\n${err}")
endif()

run(pdfinfo ${WORK}/page.pdf)
if(NOT out MATCHES "Pages: +[1-9]" OR NOT out MATCHES "59[45]\\.[0-9]* x 841\\.[0-9]* pts")
  message(FATAL_ERROR "not an A4 PDF:\n${out}")
endif()
# Without its vault the program prints the reading-text gate's error screen instead of the
# workspace (whose screen part never prints), so that text must be absent.
run(pdftotext -enc UTF-8 ${WORK}/page.pdf -)
if(out MATCHES "鑑定文データ")
  message(FATAL_ERROR "the unpacked program did not open its vault:\n${out}")
endif()

file(GLOB_RECURSE installed_after LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
if(NOT installed_before STREQUAL installed_after)
  list(REMOVE_ITEM installed_after ${installed_before})
  message(FATAL_ERROR "the program wrote inside its installation: ${installed_after}")
endif()
if(NOT IS_DIRECTORY ${WORK}/home/data/app.vespera)
  message(FATAL_ERROR "the per-user data folder ${WORK}/home/data/app.vespera was not created")
endif()

message(STATUS "package: ${package}")
