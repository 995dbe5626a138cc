# cmake -DIN=shell.html -DOUT=index.html -P MakePage.cmake: the page with the game's script put in.
file(READ "${IN}" page)
string(REPLACE "{{{ SCRIPT }}}" "<script async src=\"sniper.js\"></script>" page "${page}")
file(WRITE "${OUT}" "${page}")
