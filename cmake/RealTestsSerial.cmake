# Included by CTest ahead of each test folder's tests (TEST_INCLUDE_FILES):
# every test whose name contains "Real" needs the display and its input
# focus to itself, so no two of them run at once whatever -j ctest is
# given (the others may run beside them). A lock given where a test is
# added adds to this one (ctest keeps every lock named).
# CTest keeps commands across the folders it reads: install once, or the
# second definition would call itself.
if(COMMAND cf_real_tests_serial_installed)
  return()
endif()
function(cf_real_tests_serial_installed)
endfunction()

# The story's window run is the exception: it has a display and input of
# its own, draws by the replay's clock and takes a quarter of an hour, in
# which the other Real tests would only wait.
function(add_test name)
  _add_test(${name} ${ARGN})
  if(name MATCHES "Real" AND NOT name STREQUAL "StoryReal.TheWindowWinsWhatTheHeadlessRunWinsAtTheSameFrames")
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
  endif()
endfunction()
