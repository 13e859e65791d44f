// A static file server for the browser build on an ephemeral localhost port, so each test file gets
// a server of its own and no port clashes with another run.
import {readFile} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, normalize, sep} from 'node:path';

// Browsers compile WebAssembly while it streams in only when it is served as application/wasm.
const kTypes = {
    '.html' : 'text/html; charset=utf-8',
    '.js' : 'text/javascript; charset=utf-8',
    '.mjs' : 'text/javascript; charset=utf-8',
    '.wasm' : 'application/wasm',
    '.json' : 'application/json',
    '.css' : 'text/css; charset=utf-8',
    '.png' : 'image/png',
    '.ico' : 'image/x-icon',
    '.data' : 'application/octet-stream',
};

export async function serveFolder(root) {
    const requested = [];
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        requested.push(path);
        const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
        if (file !== root && !file.startsWith(root + sep)) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, {
                'Content-Type' : kTypes[extname(file)] ?? 'application/octet-stream',
                'Cache-Control' : 'no-store',
            });
            response.end(body);
        } catch {
            // Browsers ask for an icon on their own; a page without one is not a broken page.
            response.writeHead(path === '/favicon.ico' ? 204 : 404).end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        url : `http://127.0.0.1:${server.address().port}/`,
        requested,
        close : () => new Promise((resolve) => server.close(resolve)),
    };
}
