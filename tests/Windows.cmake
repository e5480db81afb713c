# The tests of the Windows program, cross-built and run under Wine (tests/wine/wine-run.sh, the
# emulator through which CTest starts every test program) on an X server with a window manager:
# scripts/test.sh runs them inside xvfb-run and with-window-manager.sh, one at a time, since the
# windows of every test share that one screen. On the windows platform, not offscreen: the
# offscreen platform needs FreeType, which the toolkit is built without, and the windows
# platform with its own style is what a pupil's machine runs.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_SOURCE_DIR}/wine/wine-run.sh)
endif()
set(prefix ${CMAKE_CURRENT_BINARY_DIR}/wineprefix)

# Left out: the tests of the X server, the model-based tests (their library is Linux's), the fit
# under fontconfig's font sets and fontconfig's matching, the start without a display, and the
# tour and the allocator entry points with failing allocations, whose hook only the Linux
# allocator has. Of the X server's tests, the windows closed during loops of their own run here
# too, with Windows' input.
set(linux_only "^tst_(x11_.*|model.*|fontsets|fontmatch|startup|outofmemory|memoryguard)$")
set(on_windows_too "^tst_x11_nested$")

# A new Windows for each run of the tests, shared by the test programs.
add_test(NAME wine_prefix COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${prefix}
                                  ${CMAKE_CURRENT_SOURCE_DIR}/wine/wine-run.sh --make-prefix)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix LABELS "wine")

foreach(source IN LISTS test_sources)
  get_filename_component(name ${source} NAME_WE)
  if(name MATCHES "${linux_only}" AND NOT name MATCHES "${on_windows_too}")
    continue()
  endif()
  chemref_add_test_program(${name} ${source})
  if(name MATCHES "${on_windows_too}")
    target_sources(${name} PRIVATE DesktopInput.h DesktopInputWindows.cpp)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS "wine" FIXTURES_REQUIRED wine_prefix
                       ENVIRONMENT "WINEPREFIX=${prefix}" RESOURCE_LOCK wine TIMEOUT 600)
endforeach()

if(TARGET tst_fonts)
  foreach(scale IN ITEMS 1.5 2)
    string(REPLACE "." "_" suffix ${scale})
    add_test(NAME tst_fonts_scale_${suffix} COMMAND tst_fonts)
    set_tests_properties(tst_fonts_scale_${suffix} PROPERTIES LABELS "wine"
                         FIXTURES_REQUIRED wine_prefix RESOURCE_LOCK wine TIMEOUT 600
                         ENVIRONMENT "WINEPREFIX=${prefix};QT_SCALE_FACTOR=${scale}")
  endforeach()
endif()

# The exe as Windows and Explorer see it: hardening, imports, icon, version, manifest.
add_test(NAME windows_exe
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/check-exe.py $<TARGET_FILE:chemref>
                 ${PROJECT_VERSION})
set_tests_properties(windows_exe PROPERTIES LABELS "wine")

# The program as a pupil uses it, in a Windows of its own.
add_test(NAME windows_tour
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wine/check-windows-tour.sh $<TARGET_FILE:chemref>)
set_tests_properties(windows_tour PROPERTIES LABELS "wine" RESOURCE_LOCK wine TIMEOUT 300)

# --version and --help, on standard output and, without one, in a box.
add_test(NAME windows_questions
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wine/check-windows-questions.sh
                 $<TARGET_FILE:chemref> ${PROJECT_VERSION})
set_tests_properties(windows_questions PROPERTIES LABELS "wine" RESOURCE_LOCK wine TIMEOUT 300)

# The installer as an administrator deploys it: silent install, the installed program's tour,
# silent removal. scripts/build-windows.sh makes the package beside the exe.
add_test(NAME windows_installer
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wine/check-windows-installer.sh
                 ${PROJECT_BINARY_DIR}/chemref-${PROJECT_VERSION}-x64.msi ${PROJECT_VERSION})
set_tests_properties(windows_installer PROPERTIES LABELS "wine" RESOURCE_LOCK wine TIMEOUT 600)

# The exe, the zip and the installer once more from the same source, elsewhere: the same bytes.
add_test(NAME windows_reproducible
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check-windows-reproducible.sh ${PROJECT_SOURCE_DIR}
                 ${PROJECT_BINARY_DIR})
set_tests_properties(windows_reproducible PROPERTIES LABELS "wine" TIMEOUT 1800)
