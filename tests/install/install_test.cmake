# Installs the build into a temporary tree (DESTDIR) and checks that tree: the manifest lists every
# installed file, bin/ holds only the link to the program, the tool links stand beside the program,
# nothing installed names the build tree's player module, and the installed program and the
# program's code started from its folder find their tools and module (installed_program_check).
# Takes BUILD, WORK, PREFIX, PROGRAM_DIR (relative to PREFIX), MODULE_DIR, BINDIR, CHECK, FFMPEG,
# FFPROBE, FFPLAY.
set(root "${WORK}/install_tree")
file(REMOVE_RECURSE "${root}")
set(manifest "${BUILD}/install_manifest.txt")
file(REMOVE "${manifest}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} --install ${BUILD}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(tree "${root}${PREFIX}")
# The manifest names the files as installed, without DESTDIR.
file(STRINGS "${manifest}" listed)
list(TRANSFORM listed PREPEND "${root}")
file(GLOB_RECURSE found LIST_DIRECTORIES false "${root}/*")
list(SORT listed)
list(SORT found)
if(NOT listed STREQUAL found)
  set(unlisted ${found})
  list(REMOVE_ITEM unlisted ${listed})
  set(missing ${listed})
  list(REMOVE_ITEM missing ${found})
  message(FATAL_ERROR "the manifest does not match the tree.\nInstalled, not listed: ${unlisted}\n"
                      "Listed, not installed: ${missing}")
endif()

# bin/ is on PATH: only the program's link may stand there.
file(GLOB in_bin RELATIVE "${tree}/${BINDIR}" "${tree}/${BINDIR}/*")
if(NOT in_bin STREQUAL "quorvel")
  message(FATAL_ERROR "bin/ holds '${in_bin}', not only the link 'quorvel'")
endif()
set(program "${tree}/${PROGRAM_DIR}/quorvel")
file(REAL_PATH "${tree}/${BINDIR}/quorvel" launched)
file(REAL_PATH "${program}" program_real)
if(NOT IS_SYMLINK "${tree}/${BINDIR}/quorvel" OR NOT launched STREQUAL program_real OR IS_SYMLINK "${program}")
  message(FATAL_ERROR "bin/quorvel is not a link to ${program}")
endif()

foreach(tool FFMPEG FFPROBE FFPLAY)
  string(TOLOWER ${tool} name)
  set(link "${tree}/${PROGRAM_DIR}/${name}")
  if(NOT IS_SYMLINK "${link}")
    message(FATAL_ERROR "no link ${link}")
  endif()
  file(READ_SYMLINK "${link}" target)
  if(NOT target STREQUAL "${${tool}}")
    message(FATAL_ERROR "${link} links to '${target}', not '${${tool}}'")
  endif()
endforeach()

# An installed copy loads its player module only from its own tree.
set(module "${tree}/${MODULE_DIR}/libquorvel_player.so")
if(NOT EXISTS "${module}")
  message(FATAL_ERROR "no player module at ${module}")
endif()
# Qt's string literals are UTF-16.
foreach(encoding UTF-8 UTF-16LE)
  file(STRINGS "${program}" module_paths ENCODING ${encoding} REGEX "libquorvel_player")
  foreach(path ${module_paths})
    string(FIND "${path}" "${BUILD}/" at)
    if(at GREATER_EQUAL 0)
      message(FATAL_ERROR "the installed program names the build tree's module: '${path}'")
    endif()
  endforeach()
  list(APPEND all_module_paths ${module_paths})
endforeach()
if(NOT all_module_paths MATCHES "libquorvel_player")
  message(FATAL_ERROR "the installed program names no player module")
endif()

# The check runs from the program's folder, started through a link elsewhere as bin/quorvel is.
set(check "${tree}/${PROGRAM_DIR}/installed_program_check")
file(COPY_FILE "${CHECK}" "${check}")
file(MAKE_DIRECTORY "${WORK}/install_check_link")
file(CREATE_LINK "${check}" "${WORK}/install_check_link/installed_program_check" SYMBOLIC)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QUORVEL_INSTALLED_PROGRAM=${program}
          QUORVEL_INSTALLED_LAUNCHER=${tree}/${BINDIR}/quorvel QUORVEL_INSTALLED_MODULE=${module}
          "${WORK}/install_check_link/installed_program_check"
  RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${root}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed_program_check failed")
endif()
