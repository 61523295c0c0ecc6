// A static file server for the browser build, on 127.0.0.1 only, with the
// content types the page needs (WebAssembly must come as application/wasm).
// Files go out gzip-compressed to a browser that accepts it, with an ETag
// and "Cache-Control: no-cache": a second visit revalidates and gets
// "304 Not Modified" for every file that did not change, so a rebuilt page
// is never served stale and an unchanged one is not sent again.
//
// It sends the page's own files and nothing else of the folder: the names
// listed in web/served_files.txt (the build's files beside them, such as
// CMakeCache.txt, are 404), only as regular files reached without a
// symbolic link, and only to a request whose Host is a loopback name
// (localhost, 127.x.x.x or [::1], with any port): a page elsewhere whose
// name was made to resolve to 127.0.0.1 gets 403. A target that is
// malformed (a bad %-escape, a NUL or other control character, an encoded
// / or a backslash in a name) or holds a . or .. segment is 400. Every
// refusal answers that request alone; the server goes on.
//
// Usage: node web/serve.mjs DIR [PORT]     serves DIR until stopped, printing
//                                          the page's address (PORT 0: any free
//                                          port; a busy PORT: the next free one,
//                                          with one line saying so)
//        import { serve } from './serve.mjs';
//        const server = await serve(dir);  server.url, then server.close()
//        serve(dir, 0, { list: 'a.html\nicon-*.png\n' })  other files than the page's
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
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};
// Already compressed: sent as they are.
const COMPRESSED = new Set(['.png', '.gif', '.gz']);

// How many ports after a busy one are tried before giving up.
export const PORT_TRIES = 20;

// The list of the page's files (see the file for its form).
export const SERVED_LIST = fileURLToPath(new URL('./served_files.txt', import.meta.url));

// The served-files list's text as a test of a file's name (relative to the
// folder, with / between folders): true when a line names it. Throws for a
// line that could reach outside the folder.
export function servedFilesTest(text) {
  const patterns = [];
  for (const line of text.split('\n').map((l) => l.trim())) {
    if (line === '' || line.startsWith('#')) continue;
    if (line.startsWith('/') || line.split('/').some((p) => p === '' || p === '.' || p === '..') || line.includes('\\'))
      throw new Error(`${SERVED_LIST}: "${line}" is not a name inside the folder`);
    const parts = line.split('*').map((p) => p.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'));
    patterns.push(new RegExp(`^${parts.join('[^/]*')}$`));
  }
  return (name) => patterns.some((p) => p.test(name));
}

// True when a request's Host header names this machine's loopback
// interface: localhost, 127.x.x.x or [::1], with or without a port.
export function loopbackHost(host) {
  const m = /^(\[[^\]]*\]|[^:\[\]]*)(?::\d{1,5})?$/.exec(host ?? '');
  if (!m) return false;
  const name = m[1].toLowerCase();
  if (name === 'localhost' || name === '[::1]') return true;
  const quad = /^127\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})$/.exec(name);
  return quad !== null && quad.slice(1).every((octet) => Number(octet) <= 255);
}

// The file a request's target names, relative to the folder ({ name }), or
// the status that refuses it ({ status }): 400 for a target that is
// malformed or steps out of its folder, 404 for an empty name. "/" is the page.
export function targetName(target) {
  if (!target.startsWith('/')) return { status: 400 };
  const end = target.search(/[?#]/);
  const pathPart = end < 0 ? target : target.slice(0, end);
  if (pathPart === '/') return { name: 'vexoskel.html' };
  const names = [];
  for (const segment of pathPart.slice(1).split('/')) {
    let name;
    try {
      name = decodeURIComponent(segment);
    } catch {
      return { status: 400 };
    }
    // An encoded / or a backslash would be a folder separator to someone.
    if (name === '.' || name === '..' || /[\/\\\u0000-\u001f\u007f]/.test(name)) return { status: 400 };
    if (name === '') return { status: 404 };
    names.push(name);
  }
  return { name: names.join('/') };
}

// Each file's body, gzipped body and tag, kept until the file changes (its
// inode, size or modification time).
const kept = new Map();

// The served file `name` of the folder `root` as { data, gzip, etag }, or
// null when it is missing, not a regular file, or reached through a
// symbolic link (any link, in the folder or out of it). The file is opened
// without following a link and without blocking (a FIFO is not waited on),
// then checked on the opened descriptor.
async function servedFile(root, name) {
  let file;
  try {
    const realRoot = await fs.promises.realpath(root);
    file = path.join(realRoot, name);
    if ((await fs.promises.realpath(file)) !== file) return null;
  } catch {
    return null;
  }
  let handle;
  try {
    handle = await fs.promises.open(file, fs.constants.O_RDONLY | fs.constants.O_NOFOLLOW | fs.constants.O_NONBLOCK);
  } catch {
    return null;
  }
  try {
    const stat = await handle.stat();
    if (!stat.isFile()) return null;
    const stamp = `${stat.dev}-${stat.ino}-${stat.size}-${stat.mtimeMs}`;
    const old = kept.get(file);
    if (old && old.stamp === stamp) return old;
    const data = await handle.readFile();
    const compress = !COMPRESSED.has(path.extname(file)) && data.length > 256;
    const entry = {
      stamp,
      data,
      gzip: compress ? zlib.gzipSync(data, { level: 9 }) : null,
      etag: `"${crypto.createHash('sha1').update(data).digest('base64url').slice(0, 20)}"`,
    };
    kept.set(file, entry);
    return entry;
  } finally {
    await handle.close();
  }
}

function refuse(res, status, text, headers = {}) {
  const body = Buffer.from(text + '\n');
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': body.length, ...headers });
  res.end(body);
}

async function answer(req, res, root, served) {
  if (!loopbackHost(req.headers.host)) {
    refuse(res, 403, 'this server answers only for localhost, 127.0.0.1 or [::1]');
    return;
  }
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    refuse(res, 405, 'only GET and HEAD', { Allow: 'GET, HEAD' });
    return;
  }
  const target = targetName(req.url);
  if (target.status === 400) {
    refuse(res, 400, 'bad request');
    return;
  }
  const entry = target.name !== undefined && served(target.name) ? await servedFile(root, target.name) : null;
  if (!entry) {
    refuse(res, 404, 'not found');
    return;
  }
  const headers = {
    'Content-Type': TYPES[path.extname(target.name)] ?? 'application/octet-stream',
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
}

function handler(root, served) {
  return (req, res) => {
    answer(req, res, root, served).catch(() => {
      // Whatever went wrong ends this answer, never the server.
      if (res.headersSent) res.destroy();
      else refuse(res, 500, 'server error');
    });
  };
}

// Listens on the port, or, when it is busy and `next` is set, on the first
// free one of the PORT_TRIES after it, and sends the files `list` names (the
// text of a served-files list; web/served_files.txt unless given).
// Resolves { url, port, asked, close }.
export function serve(dir, port = 0, { next = false, list = fs.readFileSync(SERVED_LIST, 'utf8') } = {}) {
  const root = path.resolve(dir);
  const served = servedFilesTest(list);
  const listen = (p, triesLeft) =>
    new Promise((resolve, reject) => {
      const server = http.createServer(handler(root, served));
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
