# Puts links named ffmpeg, ffprobe and ffplay into DIR, pointing at the system's tools,
# unless a file of that name is already there (a tool placed by hand wins).
foreach(tool FFMPEG FFPROBE FFPLAY)
  string(TOLOWER ${tool} name)
  set(link "${DIR}/${name}")
  if(NOT EXISTS "${link}" AND NOT IS_SYMLINK "${link}")
    file(CREATE_LINK "${${tool}}" "${link}" SYMBOLIC)
  endif()
endforeach()
