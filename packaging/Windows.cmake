# What makes chemref.exe look like a Windows program: the icon that Explorer and the taskbar show
# (made from resources/icon.png at build time by the build tool), the manifest and the Russian
# version information, all as resources of the exe; and the read-me of the portable zip that
# scripts/build-windows.sh makes.
#   CHEMREF_QT_SOURCE  the toolkit's source that the read-me names
set(CHEMREF_QT_SOURCE "qt6-base ${Qt6_VERSION}" CACHE STRING
    "The source package of the toolkit the Windows program is built with")

set(windows ${CMAKE_CURRENT_BINARY_DIR}/packaging/windows)
set(CHEMREF_ICO ${windows}/chemref.ico)
set(CHEMREF_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/windows/chemref.manifest)
add_custom_command(
  OUTPUT ${CHEMREF_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${windows}
  COMMAND ${CHEMREF_EMBED_ICON} --ico ${PROJECT_SOURCE_DIR}/resources/icon.png ${CHEMREF_ICO}
  DEPENDS ${CHEMREF_EMBED_ICON_DEPENDS} ${PROJECT_SOURCE_DIR}/resources/icon.png
  COMMENT "Making the program's Windows icon"
  VERBATIM)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/chemref.rc.in ${windows}/chemref.rc @ONLY)
target_sources(chemref PRIVATE ${windows}/chemref.rc)
set_source_files_properties(${windows}/chemref.rc PROPERTIES
                            OBJECT_DEPENDS "${CHEMREF_ICO};${CHEMREF_MANIFEST}")

set(QT_VERSION ${CHEMREF_QT_SOURCE})
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/README-ru.txt ${windows}/README-ru.txt @ONLY)

# The exe without its symbols: a third of the size.
target_link_options(chemref PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
