# What makes chemref.exe look like a Windows program: the icon that Explorer and the taskbar show
# (made from resources/icon.png at build time by the build tool), the manifest and the Russian
# version information, all as resources of the exe; and the read-me of the portable zip that
# scripts/build-windows.sh makes.
#   CHEMREF_QT_SOURCE   the toolkit's source that the read-me names
#   CHEMREF_SOURCE_URL  the web address of the program's source, for the read-me and the
#                       installer's entry in "Apps and features"; without it the read-me says
#                       that the source comes from whoever handed out the program
set(CHEMREF_QT_SOURCE "qt6-base ${Qt6_VERSION}" CACHE STRING
    "The source package of the toolkit the Windows program is built with")
set(CHEMREF_SOURCE_URL "" CACHE STRING "The web address of the program's source code")

set(windows ${CMAKE_CURRENT_BINARY_DIR}/packaging/windows)
set(CHEMREF_ICO ${windows}/chemref.ico)
set(CHEMREF_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/windows/chemref.manifest)
add_custom_command(
  OUTPUT ${CHEMREF_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${windows}
  COMMAND ${CHEMREF_EMBED_ICON} --ico ${PROJECT_SOURCE_DIR}/resources/icon.png
          ${PROJECT_SOURCE_DIR}/resources/icon.svg ${CHEMREF_ICO}
  DEPENDS ${CHEMREF_EMBED_ICON_DEPENDS} ${PROJECT_SOURCE_DIR}/resources/icon.png
          ${PROJECT_SOURCE_DIR}/resources/icon.svg
  COMMENT "Making the program's Windows icon"
  VERBATIM)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/chemref.rc.in ${windows}/chemref.rc @ONLY)
target_sources(chemref PRIVATE ${windows}/chemref.rc)
set_source_files_properties(${windows}/chemref.rc PROPERTIES
                            OBJECT_DEPENDS "${CHEMREF_ICO};${CHEMREF_MANIFEST}")

set(QT_VERSION ${CHEMREF_QT_SOURCE})
if(CHEMREF_SOURCE_URL)
  set(SOURCE_WHERE "Исходный код программы: ${CHEMREF_SOURCE_URL}")
else()
  set(SOURCE_WHERE "Исходный код программы можно получить у того, кто дал вам программу.")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/README-ru.txt ${windows}/README-ru.txt @ONLY)
# The installer's source, completed by scripts/build-windows.sh with the files it installs. One
# UpgradeCode for every version; a ProductCode of each version's own, derived from it.
set(CHEMREF_MSI_UPGRADE_CODE FE18DA88-4D5D-4C97-BB65-A3B3BE392B9D)
string(UUID CHEMREF_MSI_PRODUCT_CODE NAMESPACE ${CHEMREF_MSI_UPGRADE_CODE}
       NAME "chemref ${PROJECT_VERSION}" TYPE SHA1 UPPER)
set(CHEMREF_MSI_ABOUT "")
if(CHEMREF_SOURCE_URL)
  set(CHEMREF_MSI_ABOUT "    <Property Id=\"ARPURLINFOABOUT\" Value=\"${CHEMREF_SOURCE_URL}\"/>")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/chemref.wxs.in ${windows}/chemref.wxs.in @ONLY)

# The same bytes from every build of one commit, in any folder: no time stamp in the PE header
# (GNU ld writes one, and the header's checksum follows it), no build or source folder in the
# code. The dates of the zip and the installer are the commit's (scripts/build-windows.sh).
target_link_options(chemref PRIVATE -Wl,--no-insert-timestamp)
foreach(target IN ITEMS chemref chemref_windows chemref_base)
  target_compile_options(${target} PRIVATE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                                           -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
endforeach()

# The exe without its symbols: a third of the size.
target_link_options(chemref PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
