# The font and scaling test again at further scale factors: Qt reads the factor at start-up,
# so each factor needs a process of its own.
if(TARGET tst_fonts)
  foreach(scale IN ITEMS 1.25 1.5 2)
    string(REPLACE "." "_" suffix ${scale})
    add_test(NAME tst_fonts_scale_${suffix} COMMAND $<TARGET_FILE:tst_fonts>)
    set_tests_properties(tst_fonts_scale_${suffix} PROPERTIES LABELS "offscreen"
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${scale}")
  endforeach()
endif()

# Installing and packaging (label "install"): the installed tree with its desktop entry and
# metainfo, the metainfo's screenshot list, the Debian package, lintian on it, and, as root,
# installing it with apt-get and starting the installed program on X. A sanitizer build is never
# packaged or installed.
if(UNIX AND NOT APPLE AND NOT CHEMREF_SANITIZE)
  set(checks ${PROJECT_SOURCE_DIR}/packaging)
  set(deb_folder ${PROJECT_BINARY_DIR}/packaging/deb-test)
  add_test(NAME install_tree
           COMMAND ${checks}/check-install.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR}
                   ${PROJECT_VERSION})
  add_test(NAME install_metainfo_screenshots
           COMMAND ${checks}/check-metainfo-screenshots.sh ${CMAKE_COMMAND} ${PROJECT_SOURCE_DIR})
  add_test(NAME package_deb
           COMMAND ${checks}/check-deb.sh ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR}
                   ${deb_folder} ${PROJECT_VERSION})
  add_test(NAME package_deb_lintian COMMAND ${checks}/check-lintian.sh ${deb_folder})
  add_test(NAME package_deb_desktop
           COMMAND ${checks}/check-deb-desktop.sh ${deb_folder} ${PROJECT_SOURCE_DIR})
  set_tests_properties(install_tree install_metainfo_screenshots package_deb package_deb_lintian
                       PROPERTIES LABELS "install" TIMEOUT 900)
  # Both install the build tree, each into a folder of its own.
  set_tests_properties(install_tree package_deb PROPERTIES RESOURCE_LOCK chemref_install)
  set_tests_properties(package_deb PROPERTIES FIXTURES_SETUP chemref_deb)
  set_tests_properties(package_deb_lintian PROPERTIES FIXTURES_REQUIRED chemref_deb)
  set_tests_properties(package_deb_desktop PROPERTIES
                       LABELS "install;x11" TIMEOUT 900 SKIP_RETURN_CODE 77
                       FIXTURES_REQUIRED chemref_deb RESOURCE_LOCK "system_packages;x11")
endif()
