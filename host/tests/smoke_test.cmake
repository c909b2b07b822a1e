# Starts the host offscreen with a fresh data folder and prints its page to an A4 PDF.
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
if(NOT info_status EQUAL 0 OR NOT info MATCHES "Pages: +[1-9]" OR NOT info MATCHES "59[45]\\.[0-9]* x 841\\.[0-9]* pts")
  message(FATAL_ERROR "not an A4 PDF:\n${info}")
endif()

message(STATUS "smoke: ${info}")
