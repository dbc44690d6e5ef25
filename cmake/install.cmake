# Installation and the Debian package. `cmake --install` puts the program and
# the tool in bin/, the handbook's source files and colour schemes in
# share/tarvelomindax/ (the program imports them into each user's own
# handbook on first use), the manual pages, the bash completion of the tool
# and a desktop entry; `cpack -G DEB` packs the same tree.
include(GNUInstallDirs)

set(TARVELO_VERSION 1.0)
set(tarvelo_share ${CMAKE_INSTALL_DATADIR}/tarvelomindax)
set(tarvelo_doc ${CMAKE_INSTALL_DATADIR}/doc/tarvelomindax)

# The installed handbook is found beside the program's bin/; this one only
# when the program was moved away from its tree.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/shell/handbook_place.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TARVELO_INSTALLED_DATA="${CMAKE_INSTALL_FULL_DATADIR}/tarvelomindax")

install(TARGETS tarvelomindax tarvelomindax-db RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${tarvelo_share}
  FILES_MATCHING PATTERN "*.txt" PATTERN "*.csv" PATTERN "*.DEF")

# Manual pages and the changelog compressed as Debian wants them (gzip -9n:
# no name, no time, so the package is the same at every build).
find_program(TARVELO_GZIP gzip REQUIRED)
set(tarvelo_gz_dir ${CMAKE_BINARY_DIR}/install-gz)
set(tarvelo_gz_files)
foreach(source man/tarvelomindax.1 man/tarvelomindax-db.1 dist/changelog)
  get_filename_component(name ${source} NAME)
  set(out ${tarvelo_gz_dir}/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tarvelo_gz_dir}
    COMMAND ${TARVELO_GZIP} -9n -c ${CMAKE_SOURCE_DIR}/${source} > ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND tarvelo_gz_files ${out})
endforeach()
add_custom_target(tarvelo_install_files ALL DEPENDS ${tarvelo_gz_files})
install(FILES ${tarvelo_gz_dir}/tarvelomindax.1.gz ${tarvelo_gz_dir}/tarvelomindax-db.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${tarvelo_gz_dir}/changelog.gz ${CMAKE_SOURCE_DIR}/dist/copyright DESTINATION ${tarvelo_doc})
install(FILES ${CMAKE_SOURCE_DIR}/dist/tarvelomindax-db.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tarvelomindax-db)
install(FILES ${CMAKE_SOURCE_DIR}/dist/tarvelomindax.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_PACKAGE_NAME tarvelomindax)
set(CPACK_PACKAGE_VERSION ${TARVELO_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarvelo Systemen")
set(CPACK_PACKAGE_CONTACT "Tarvelo Systemen <info@tarvelo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "electronic handbook of commercial wood species")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The tool sets its PDFs in DejaVu Sans Mono.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY; CPack indents these
# lines and turns the empty one into the paragraph mark.
set(CPACK_PACKAGE_DESCRIPTION "Tarvelomindax is the electronic edition of a Dutch reference handbook of
commercial wood species for the terminal (80 x 25, Dutch texts): select
species by properties, applications, growth areas, names and families, view
them and print data sheets; with INVOEREN also maintain the data.

tarvelomindax-db checks, rebuilds, imports and exports the database and
answers questions about the species from the command line (also as CSV,
JSON or PDF).")
include(CPack)
