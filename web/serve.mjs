// A static file server for the browser build, on 127.0.0.1 only, with the
// content types the page needs (WebAssembly must come as application/wasm).
// Files go out gzip-compressed to a browser that accepts it, with an ETag
// and "Cache-Control: no-cache": a second visit revalidates and gets
// "304 Not Modified" for every file that did not change, so a rebuilt page
// is never served stale and an unchanged one is not sent again.
//
// Usage: node web/serve.mjs DIR [PORT]     serves DIR until stopped, printing
//                                          the page's address (PORT 0: any free
//                                          port; a busy PORT: the next free one,
//                                          with one line saying so)
//        import { serve } from './serve.mjs';
//        const server = await serve(dir);  server.url, then server.close()
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};
// Already compressed: sent as they are.
const COMPRESSED = new Set(['.png', '.gif', '.gz']);

// How many ports after a busy one are tried before giving up.
export const PORT_TRIES = 20;

// Each file's body, gzipped body and tag, kept until the file changes
// (its size or modification time).
const kept = new Map();
function fileEntry(file, stat, data) {
  const stamp = `${stat.size}-${stat.mtimeMs}`;
  const old = kept.get(file);
  if (old && old.stamp === stamp) return old;
  const compress = !COMPRESSED.has(path.extname(file)) && data.length > 256;
  const entry = {
    stamp,
    data,
    gzip: compress ? zlib.gzipSync(data, { level: 9 }) : null,
    etag: `"${crypto.createHash('sha1').update(data).digest('base64url').slice(0, 20)}"`,
  };
  kept.set(file, entry);
  return entry;
}

function handler(root) {
  return (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'vexoskel.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (statErr, stat) => {
      if (statErr || !stat.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      fs.readFile(file, (err, data) => {
        if (err) {
          res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
          return;
        }
        const entry = fileEntry(file, stat, data);
        const headers = {
          'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
          'Cache-Control': 'no-cache',  // kept by the browser, asked again each visit
          ETag: entry.etag,
          Vary: 'Accept-Encoding',
        };
        if (req.headers['if-none-match'] === entry.etag) {
          res.writeHead(304, headers).end();
          return;
        }
        const gzip = entry.gzip && /\bgzip\b/.test(req.headers['accept-encoding'] ?? '');
        const body = gzip ? entry.gzip : entry.data;
        if (gzip) headers['Content-Encoding'] = 'gzip';
        headers['Content-Length'] = body.length;
        res.writeHead(200, headers);
        res.end(req.method === 'HEAD' ? undefined : body);
      });
    });
  };
}

// Listens on the port, or, when it is busy and `next` is set, on the first
// free one of the PORT_TRIES after it. Resolves { url, port, asked, close }.
export function serve(dir, port = 0, { next = false } = {}) {
  const root = path.resolve(dir);
  const listen = (p, triesLeft) =>
    new Promise((resolve, reject) => {
      const server = http.createServer(handler(root));
      server.once('error', (err) => {
        if (err.code === 'EADDRINUSE' && next && p !== 0 && triesLeft > 0 && p < 65535)
          resolve(listen(p + 1, triesLeft - 1));
        else reject(err);
      });
      server.listen(p, '127.0.0.1', () => {
        const { port: bound } = server.address();
        resolve({
          url: `http://127.0.0.1:${bound}/vexoskel.html`,
          port: bound,
          asked: port,
          close: () => new Promise((done) => server.close(done)),
        });
      });
    });
  return listen(port, PORT_TRIES);
}

// The port argument: a whole number from 0 to 65535, or null.
export function parsePort(text) {
  if (!/^\d{1,5}$/.test(text)) return null;
  const n = Number(text);
  return n <= 65535 ? n : null;
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const [dir, portText = '8080'] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node web/serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const port = parsePort(portText);
  if (port === null) {
    console.error(`serve: "${portText}" is not a port (a whole number from 0 to 65535)`);
    process.exit(2);
  }
  if (!fs.existsSync(path.join(dir, 'vexoskel.html'))) {
    console.error(`serve: ${dir} holds no vexoskel.html (build it with scripts/web)`);
    process.exit(1);
  }
  let server;
  try {
    server = await serve(dir, port, { next: true });
  } catch (err) {
    const why = err.code === 'EADDRINUSE' ? `ports ${port} to ${port + PORT_TRIES} are all busy`
              : err.code === 'EACCES' ? `port ${port} needs privileges this user does not have`
              : err.message;
    console.error(`serve: cannot listen on 127.0.0.1: ${why}`);
    process.exit(1);
  }
  if (port !== 0 && server.port !== port) console.log(`port ${port} is busy; serving on port ${server.port} instead`);
  console.log(`vexoSkel is served at ${server.url} (Ctrl-C stops it)`);
}
