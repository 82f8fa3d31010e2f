# Copies every file below FROM into the flat folder TO (a fuzz corpus has no subfolders), each named after
# its path below FROM so that files of the same name in different folders stay apart.
file(GLOB_RECURSE files RELATIVE ${FROM} ${FROM}/*.json ${FROM}/*.txt ${FROM}/*.png)
foreach(f ${files})
  string(REPLACE "/" "_" flat ${f})
  configure_file(${FROM}/${f} ${TO}/${flat} COPYONLY)
endforeach()
