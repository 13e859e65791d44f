# Writes the single-file page: web/index.html with the game's script (wasm inside, -sSINGLE_FILE) in place
# of its <script src="hemline.js">. Usage: cmake -DPAGE=... -DSCRIPT=... -DOUT=... -P InlinePage.cmake
file(READ ${PAGE} page)
file(READ ${SCRIPT} script)
# A literal "</script" inside the script would end the inline element early.
string(REPLACE "</script" "<\\/script" script "${script}")
set(tag "<script src=\"hemline.js\"></script>")
string(FIND "${page}" "${tag}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE}: no ${tag} to replace")
endif()
string(REPLACE "${tag}" "<script>window.hemlineSingleFile = true;</script>\n<script>${script}</script>" page "${page}")
file(WRITE ${OUT} "${page}")
