# Starts the host offscreen with a fresh data folder, prints its page to PDF and reads it back.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{QTWEBENGINE_DISABLE_SANDBOX} 1)
set(ENV{XDG_DATA_HOME} ${WORK}/home)
set(ENV{QTWEBENGINE_CHROMIUM_FLAGS} "--disable-gpu")

execute_process(COMMAND ${HOST} --print-to-pdf ${WORK}/page.pdf
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 150)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "host exited with ${status}\n${out}\n${err}")
endif()

execute_process(COMMAND pdfinfo ${WORK}/page.pdf RESULT_VARIABLE info_status OUTPUT_VARIABLE info)
if(NOT info_status EQUAL 0 OR NOT info MATCHES "Pages: +1" OR NOT info MATCHES "59[45]\\.[0-9]* x 841\\.[0-9]* pts")
  message(FATAL_ERROR "not a one-page A4 PDF:\n${info}")
endif()

execute_process(COMMAND pdftotext ${WORK}/page.pdf - OUTPUT_VARIABLE text)
foreach(pattern IN LISTS EXPECT)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "the page did not show '${pattern}' (it did not reach the host):\n${text}")
  endif()
endforeach()
message(STATUS "smoke: ${text}")
