# Writes the single-file page: web/index.html with the game's script (wasm inside, -sSINGLE_FILE) in place
# of its <!-- hemline.js --> mark, inert (type text/plain) until the page has checked for WebGL 2 and runs
# it. Usage: cmake -DPAGE=... -DSCRIPT=... -DOUT=... -P InlinePage.cmake
file(READ ${PAGE} page)
file(READ ${SCRIPT} script)
# A literal "</script" inside the script would end the inline element early.
string(REPLACE "</script" "<\\/script" script "${script}")
set(tag "<!-- hemline.js -->")
string(FIND "${page}" "${tag}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE}: no ${tag} to replace")
endif()
string(REPLACE "${tag}" "<script type=\"text/plain\" id=\"hemline-game\">${script}</script>" page "${page}")
file(WRITE ${OUT} "${page}")
