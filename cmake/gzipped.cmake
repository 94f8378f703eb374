# ostrel_gzipped(FILE): builds FILE.gz beside FILE, as Debian wants manual pages and
# changelogs: at the best compression, with no name or time in the header, so that the
# package is the same whenever it is built.
function(ostrel_gzipped File)
  add_custom_command(OUTPUT ${File}.gz COMMAND gzip -9nkf ${File} DEPENDS ${File} VERBATIM)
endfunction()
