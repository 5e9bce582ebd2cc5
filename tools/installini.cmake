# cmake -DIN=data/Sitelarks.ini -DEXTRA=libraries.ini -DOUT=bin/Sitelarks.ini -P installini.cmake
# The installation settings of the build: IN followed by the groups of EXTRA.
file(READ ${IN} text)
file(READ ${EXTRA} extra)
file(WRITE ${OUT} "${text}${extra}")
