// A small static file server for the web build, on 127.0.0.1 only.
//   node web/serve.mjs [folder] [port]      (port 0: any free port)
// Imported by the browser test, which starts it on a free port of its own.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Longer request targets are refused whole: no file of the site has a name near this long.
const MAX_TARGET = 2048;

// Whether `file` is `folder` itself or lies under it.
function inside(folder, file) {
  return file === folder || file.startsWith(folder + path.sep);
}

// Serves the files of `root`; resolves with the server and the address it listens on.
// Nothing outside the folder is ever sent: a path that climbs out ("..", also encoded or behind
// an encoded slash), holds a backslash or NUL, or is too long is refused with 400; a path that
// leaves the folder anyway, or a link that points out of it, gets 404, as a missing file does.
export function serve(root, port = 0) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const refuse = (status) => response.writeHead(status).end();
    if (request.url.length > MAX_TARGET) return refuse(400);
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      return refuse(400);
    }
    // The URL parser has already resolved the plain dot segments; any ".." left came from an
    // encoded slash or backslash.
    if (name.includes('\0') || name.includes('\\') || name.split('/').includes('..')) return refuse(400);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(base, '.' + name);
    if (!inside(base, file)) return refuse(404);
    // Links are followed only while they stay inside the folder (itself perhaps a link).
    fs.realpath(base, (baseError, realBase) => {
      if (baseError) return refuse(404);
      fs.realpath(file, (fileError, realFile) => {
        if (fileError || !inside(realBase, realFile)) return refuse(404);
        fs.readFile(realFile, (readError, body) => {
          if (readError) return refuse(404);
          response.writeHead(200, {
            'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
            'Cache-Control': 'no-cache',
          });
          response.end(body);
        });
      });
    });
  });
  // A request the HTTP parser rejects (a NUL or other bytes a request line cannot hold, a
  // target longer than the header limit) gets 400 rather than Node's own 431 or a dropped
  // connection.
  server.on('clientError', (error, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n');
    else socket.destroy();
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || 'build-web/site';
  const port = Number(process.argv[3] || 8080);
  const { url } = await serve(root, port);
  console.log(`Orvane Mini (web) is served at ${url}  (Ctrl+C stops it)`);
}
