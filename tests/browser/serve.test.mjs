// The page's server: compressed answers with validators, refusals (bad
// targets, the build's own files, links, foreign Host names) after each of
// which it still serves the page, what `node web/serve.mjs DIR PORT` says on
// a busy port or a bad argument, and that every file the page loads is on
// its list. Runs on folders of its own in the temporary directory (and on
// the built page in build-web/, or VEXO_WEB_DIR, when there is one); no browser.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { SERVED_LIST, serve, servedFilesTest } from '../../web/serve.mjs';

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const script = path.join(source, 'web/serve.mjs');
let dir;
const page = '<!doctype html><title>vexoSkel</title>' + '<p>the page</p>'.repeat(100);
const wasm = Buffer.from(Array.from({ length: 4000 }, (_, i) => (i * 7) % 251));

before(() => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vexo-serve-'));
  fs.writeFileSync(path.join(dir, 'vexoskel.html'), page);
  fs.writeFileSync(path.join(dir, 'vexoskel.wasm'), wasm);
});
after(() => fs.rmSync(dir, { recursive: true, force: true }));

// GET url with headers; resolves { status, headers, body } (the body as sent, not decoded).
function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('files go out gzipped when accepted, with a tag that answers 304 on the next visit', async () => {
  const server = await serve(dir);
  try {
    const base = server.url.replace('vexoskel.html', '');
    for (const [name, want, type] of [['vexoskel.html', Buffer.from(page), /^text\/html/],
                                      ['vexoskel.wasm', wasm, /^application\/wasm$/]]) {
      const zipped = await get(base + name, { 'Accept-Encoding': 'gzip, deflate, br' });
      assert.equal(zipped.status, 200, name);
      assert.match(zipped.headers['content-type'], type);
      assert.equal(zipped.headers['content-encoding'], 'gzip', name);
      assert.ok(zipped.body.length < want.length, `${name}: ${zipped.body.length} bytes sent for ${want.length}`);
      assert.deepEqual(zlib.gunzipSync(zipped.body), want, name);
      assert.equal(zipped.headers['cache-control'], 'no-cache');
      assert.match(zipped.headers.vary, /Accept-Encoding/);

      const plain = await get(base + name);  // no Accept-Encoding: the bytes as they are
      assert.equal(plain.headers['content-encoding'], undefined);
      assert.deepEqual(plain.body, want);

      const again = await get(base + name, { 'If-None-Match': zipped.headers.etag });
      assert.equal(again.status, 304, name);
      assert.equal(again.body.length, 0);
    }
    // A changed file gets a new tag: the browser's copy is not taken for it.
    const before = (await get(server.url)).headers.etag;
    fs.writeFileSync(path.join(dir, 'vexoskel.html'), page + '<p>rebuilt</p>');
    const changed = await get(server.url, { 'If-None-Match': before });
    assert.equal(changed.status, 200);
    assert.notEqual(changed.headers.etag, before);
    fs.writeFileSync(path.join(dir, 'vexoskel.html'), page);

    assert.equal((await get(base + 'missing.js')).status, 404);
    const outside = await get(base + '..%2f..%2f..%2f..%2fetc%2fpasswd');  // kept inside the folder
    assert.equal(outside.status, 400);
    assert.doesNotMatch(outside.body.toString(), /root:/);
    assert.equal((await get(base + '%E0%A4%A')).status, 400);
  } finally {
    await server.close();
  }
});

// Runs serve.mjs with args until it prints `lines` lines or exits; resolves { lines, code }.
function runServe(args, lines) {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [script, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    const finish = (code) => {
      child.kill();
      resolve({ lines: out.split('\n').filter(Boolean), code });
    };
    const timer = setTimeout(() => finish('timeout'), 10000);
    const read = (d) => {
      out += d;
      if (out.split('\n').filter(Boolean).length >= lines) {
        clearTimeout(timer);
        finish(null);
      }
    };
    child.stdout.on('data', read);
    child.stderr.on('data', read);
    child.on('exit', (code) => {
      clearTimeout(timer);
      resolve({ lines: out.split('\n').filter(Boolean), code });
    });
  });
}

test('a busy port: the next free one, with one line saying so; bad arguments are named', async () => {
  const blocker = net.createServer();
  await new Promise((r) => blocker.listen(0, '127.0.0.1', r));
  const busy = blocker.address().port;
  try {
    const { lines } = await runServe([dir, String(busy)], 2);
    assert.match(lines[0], new RegExp(`^port ${busy} is busy; serving on port (\\d+) instead$`));
    const taken = Number(lines[0].match(/serving on port (\d+)/)[1]);
    assert.ok(taken > busy && taken <= busy + 20, `${taken}`);
    assert.equal(lines[1], `vexoSkel is served at http://127.0.0.1:${taken}/vexoskel.html (Ctrl-C stops it)`);
  } finally {
    await new Promise((r) => blocker.close(r));
  }
  for (const [args, code, message] of [
    [[dir, 'eighty'], 2, /"eighty" is not a port/],
    [[dir, '70000'], 2, /"70000" is not a port/],
    [[path.join(dir, 'nothing-here'), '0'], 1, /holds no vexoskel.html/],
  ]) {
    const r = await runServe(args, 99);
    assert.equal(r.code, code, args.join(' '));
    assert.match(r.lines.join('\n'), message);
    assert.doesNotMatch(r.lines.join('\n'), /at .*\.mjs:\d+/, 'no stack trace');
  }
});

// Sends `GET target` with the Host header `host` (none when null) on a
// socket of its own, the target exactly as written: no client tidies it.
// Resolves { status, text } (text: the whole answer, headers included;
// status 0 when no answer came within 5 s).
function raw(port, target, host = `127.0.0.1:${port}`, version = '1.1') {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    const chunks = [];
    socket.on('data', (c) => chunks.push(c));
    socket.on('end', () => {
      const text = Buffer.concat(chunks).toString('latin1');
      resolve({ status: Number(/^HTTP\/1\.1 (\d{3}) /.exec(text)?.[1] ?? 0), text });
    });
    socket.on('error', reject);
    socket.setTimeout(5000, () => {  // a server stuck on this request
      socket.destroy();
      resolve({ status: 0, text: 'no answer in 5 s' });
    });
    // Written, not ended: a client's half-close would end the server's answer.
    socket.write(`GET ${target} HTTP/${version}\r\n${host === null ? '' : `Host: ${host}\r\n`}Connection: close\r\n\r\n`, 'latin1');
  });
}

// A page's folder as a build leaves it, with the build's own files beside
// the page's and links: out of the folder (to `outside`, which holds a
// secret) and within it. Every file that must not be sent says SECRET.
function buildFolder(top) {
  const site = path.join(top, 'site');
  const outside = path.join(top, 'outside');
  fs.mkdirSync(site);
  fs.mkdirSync(outside);
  fs.writeFileSync(path.join(outside, 'secret.txt'), 'SECRET outside the folder\n');
  fs.writeFileSync(path.join(site, 'vexoskel.html'), page);
  fs.writeFileSync(path.join(site, 'icon-192.png'), Buffer.from('89504e470d0a1a0a0000000d49484452', 'hex'));
  fs.writeFileSync(path.join(site, 'CMakeCache.txt'), 'SECRET CMAKE_CXX_COMPILER:FILEPATH=/usr/bin/em++\n');
  fs.writeFileSync(path.join(site, 'build.ninja'), 'SECRET rule CXX_COMPILER\n');
  fs.writeFileSync(path.join(site, 'compile_commands.json'), '[{"SECRET": "em++"}]\n');
  fs.mkdirSync(path.join(site, 'CMakeFiles'));
  fs.writeFileSync(path.join(site, 'CMakeFiles', 'rules.ninja'), 'SECRET\n');
  fs.mkdirSync(path.join(site, 'web-include'));
  fs.symlinkSync(outside, path.join(site, 'web-include', 'nlohmann'));  // as the build links a system folder
  fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(site, 'vexoskel.js'));  // a page name, linked out
  fs.symlinkSync('../outside/secret.txt', path.join(site, 'service_worker.js'));  // the same, relative
  fs.symlinkSync('vexoskel.html', path.join(site, 'help.html'));  // a link within the folder
  fs.mkdirSync(path.join(site, 'icon-folder.png'));
  execFileSync('mkfifo', [path.join(site, 'icon-fifo.png')]);  // nobody writes it: opening it must not wait
  fs.symlinkSync(site, path.join(top, 'site-link'));
  return site;
}

test('refused: bad and escaping targets, the build\'s files, links and FIFOs; the page answers after each', async () => {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'vexo-serve-refused-'));
  const site = buildFolder(top);
  const server = await serve(site);
  try {
    const good = async (why) => {
      const r = await raw(server.port, '/vexoskel.html');
      assert.equal(r.status, 200, `the page after ${why}`);
      assert.ok(r.text.endsWith(page), `the page after ${why}`);
    };
    for (const [target, status] of [
      // Malformed: a bad escape, NUL and other control characters.
      ['/%zz', 400], ['/%E0%A4%A', 400], ['/%', 400], ['/%00', 400], ['/a%00b', 400],
      ['/vexoskel.html%00', 400], ['/vexoskel.html%00.png', 400], ['/%0a', 400], ['/icon%7f.png', 400],
      ['vexoskel.html', 400], ['http://127.0.0.1/vexoskel.html', 400], ['*', 400],
      // Out of the folder, plainly, encoded, with encoded slashes, with backslashes.
      ['/../vexoskel.html', 400], ['/../../../../etc/passwd', 400], ['/./vexoskel.html', 400],
      ['/vexoskel.html/..', 400], ['/web-include/../CMakeCache.txt', 400],
      ['/%2e%2e/%2e%2e/etc/passwd', 400], ['/%2E%2E/outside/secret.txt', 400], ['/.%2e/outside/secret.txt', 400],
      ['/..%2f..%2fetc%2fpasswd', 400], ['/%2e%2e%2f%2e%2e%2fetc%2fpasswd', 400], ['/%2fetc%2fpasswd', 400],
      ['/..\\..\\etc\\passwd', 400], ['/..%5c..%5cetc%5cpasswd', 400], ['/icon-192.png%5c', 400],
      // The build's own files, and folders.
      ['/CMakeCache.txt', 404], ['/build.ninja', 404], ['/compile_commands.json', 404],
      ['/CMakeFiles/rules.ninja', 404], ['/CMakeFiles/', 404], ['/web-include/', 404],
      ['/web-include/nlohmann/secret.txt', 404], ['//vexoskel.html', 404], ['/vexoskel.html/', 404],
      ['/missing.js', 404], ['/icon-512.png', 404],
      // Page names that are links (out of the folder, within it), a folder, a FIFO.
      ['/vexoskel.js', 404], ['/service_worker.js', 404], ['/help.html', 404],
      ['/icon-folder.png', 404], ['/icon-fifo.png', 404],
    ]) {
      const r = await raw(server.port, target);
      assert.equal(r.status, status, target);
      assert.doesNotMatch(r.text, /SECRET|root:/, target);
      await good(target);
    }
    // What is served: the page by several spellings, an icon by its pattern.
    for (const [target, type] of [['/', /^text\/html/], ['/vexoskel.html?keys=4567', /^text\/html/],
                                  ['/vexoskel%2Ehtml', /^text\/html/], ['/icon-192.png', /^image\/png/]]) {
      const r = await get(`http://127.0.0.1:${server.port}${target}`);
      assert.equal(r.status, 200, target);
      assert.match(r.headers['content-type'], type, target);
    }
    // A list that names files under links: not sent either, whether the
    // link leads out of the folder or stays within it.
    fs.mkdirSync(path.join(site, 'icons'));
    fs.writeFileSync(path.join(site, 'icons', 'a.png'), 'a real icon');
    fs.symlinkSync('icons', path.join(site, 'icons-link'));
    const listed = await serve(site, 0, { list: 'vexoskel.html\nweb-include/nlohmann/*\nicons/*.png\nicons-link/*.png\n' });
    try {
      for (const [target, status] of [['/web-include/nlohmann/secret.txt', 404], ['/icons-link/a.png', 404],
                                      ['/icons/a.png', 200], ['/icons/../CMakeCache.txt', 400]]) {
        const r = await raw(listed.port, target);
        assert.equal(r.status, status, `listed ${target}`);
        assert.doesNotMatch(r.text, /SECRET/, `listed ${target}`);
      }
    } finally {
      await listed.close();
    }
    // A folder served by way of a link to it is still that folder.
    const linked = await serve(path.join(top, 'site-link'));
    try {
      assert.equal((await raw(linked.port, '/vexoskel.html')).status, 200);
      assert.equal((await raw(linked.port, '/vexoskel.js')).status, 404);
    } finally {
      await linked.close();
    }
  } finally {
    await server.close();
    fs.rmSync(top, { recursive: true, force: true });
  }
});

test('only a loopback Host is answered: a rebinding page gets 403, and the page answers after it', async () => {
  const server = await serve(dir);
  const port = server.port;
  try {
    for (const [host, status] of [
      ['evil.example', 403], [`attacker.com:${port}`, 403], [`localhost.attacker.com:${port}`, 403],
      [`127.0.0.1.nip.io:${port}`, 403], [`127.0.0.1:${port}@evil.example`, 403], [`localhost:${port}:1`, 403],
      [`10.0.0.1:${port}`, 403], [`127.0.0.256:${port}`, 403], [`[::2]:${port}`, 403], [`[::1`, 403],
      ['', 403], [`0.0.0.0:${port}`, 403],
      [`localhost:${port}`, 200], [`LocalHost:${port}`, 200], ['localhost', 200], [`127.0.0.1:${port}`, 200],
      [`127.1.2.3:${port}`, 200], [`[::1]:${port}`, 200], ['[::1]', 200],
    ]) {
      const r = await raw(port, '/vexoskel.html', host);
      assert.equal(r.status, status, `Host: ${host}`);
      if (status !== 200) assert.doesNotMatch(r.text, /the page/, `Host: ${host}`);
      assert.equal((await raw(port, '/vexoskel.html')).status, 200, `the page after Host: ${host}`);
    }
    // HTTP/1.0 may leave the Host out: refused as well.
    assert.equal((await raw(port, '/vexoskel.html', null, '1.0')).status, 403);
    assert.equal((await raw(port, '/vexoskel.html', `localhost:${port}`, '1.0')).status, 200);
  } finally {
    await server.close();
  }
});

// Starts `node web/serve.mjs args` and resolves { child, port } once it says where it serves.
function startServe(args) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [script, ...args], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /served at http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) resolve({ child, port: Number(m[1]) });
    });
    child.on('exit', (code) => reject(new Error(`serve.mjs ended (${code}): ${out}`)));
  });
}

test('the server run from the command line lives through NUL bytes and bad escapes', async () => {
  const { child, port } = await startServe([dir, '0']);
  try {
    for (const target of ['/%00', '/a%00b', '/%zz', '/..%2f..%2fetc%2fpasswd']) {
      assert.equal((await raw(port, target)).status, 400, target);
      assert.equal(child.exitCode, null, `still running after ${target}`);
      assert.equal((await raw(port, '/vexoskel.html')).status, 200, `the page after ${target}`);
    }
  } finally {
    child.kill();
  }
});

test('the served-files list: names and patterns within one folder, nothing beyond them', () => {
  const served = servedFilesTest('# a comment\nvexoskel.html\n  help.html  \n\nicon-*.png\nicons/*.svg\n');
  for (const [name, want] of [
    ['vexoskel.html', true], ['help.html', true], ['icon-192.png', true], ['icon-maskable-512.png', true],
    ['icons/a.svg', true], ['# a comment', false], ['vexoskel.htm', false], ['vexoskel.html.gz', false],
    ['xvexoskel.html', false], ['icon-192.png.map', false], ['icon-a/b.png', false], ['icons/a/b.svg', false],
    ['icon-192xpng', false], ['', false],
  ]) assert.equal(served(name), want, name);
  for (const bad of ['/etc/passwd', '../secret', 'a/../../b', 'a//b', './x', 'a\\b'])
    assert.throws(() => servedFilesTest(bad), /is not a name inside the folder/, bad);
});

test('every file the page loads is on the served-files list', () => {
  const served = servedFilesTest(fs.readFileSync(SERVED_LIST, 'utf8'));
  const read = (name) => fs.readFileSync(path.join(source, 'web', name), 'utf8');
  const wanted = new Set(['vexoskel.html', 'vexoskel-single.html']);
  const html = read('vexoskel.html') + read('help.html');
  for (const m of html.matchAll(/(?:href|src)\s*=\s*["']([^"'#?:]+)["']|register\(\s*'([^']+)'/g)) wanted.add(m[1] ?? m[2]);
  // The worker's files are written into it by the build (web/stamp_release.py): read the built one.
  const builtWorker = path.resolve(source, process.env.VEXO_WEB_DIR ?? 'build-web', 'service_worker.js');
  if (fs.existsSync(builtWorker)) {
    const files = /const FILES = (\{[^}]*\});/.exec(fs.readFileSync(builtWorker, 'utf8'));
    assert.ok(files, 'the built service worker names no FILES');
    for (const name of Object.keys(JSON.parse(files[1]))) wanted.add(name);
  }
  const manifest = JSON.parse(read('vexoskel.webmanifest'));
  wanted.add(manifest.start_url);
  for (const icon of manifest.icons) wanted.add(icon.src);
  for (const name of ['vexoskel.js', 'vexoskel.wasm', 'help.html', 'service_worker.js', 'vexoskel.svg'])
    assert.ok(wanted.has(name), `${name} was not found among the page's references`);
  for (const name of wanted) assert.ok(served(name), `${name} is loaded by the page but missing from web/served_files.txt`);
});

const webDir = path.resolve(source, process.env.VEXO_WEB_DIR ?? 'build-web');
const built = fs.existsSync(path.join(webDir, 'vexoskel.wasm'));
test('the built page: its files go out (gzipped, with a tag), the build\'s do not', { skip: !built && `no page built in ${webDir}` }, async () => {
  const served = servedFilesTest(fs.readFileSync(SERVED_LIST, 'utf8'));
  const server = await serve(webDir);
  try {
    const top = fs.readdirSync(webDir);
    for (const name of ['vexoskel.html', 'vexoskel.js', 'vexoskel.wasm', 'help.html', 'service_worker.js',
                        'vexoskel.webmanifest', 'vexoskel.svg', 'vexoskel-single.html']) {
      assert.ok(top.includes(name), `${name} is in ${webDir}`);
      const r = await get(`http://127.0.0.1:${server.port}/${name}`, { 'Accept-Encoding': 'gzip' });
      assert.equal(r.status, 200, name);
      assert.equal(r.headers['content-encoding'], 'gzip', name);
      assert.deepEqual(zlib.gunzipSync(r.body), fs.readFileSync(path.join(webDir, name)), name);
      assert.equal((await get(`http://127.0.0.1:${server.port}/${name}`, { 'If-None-Match': r.headers.etag })).status, 304, name);
    }
    const unlisted = top.filter((name) => !served(name));
    for (const name of ['CMakeCache.txt', 'build.ninja', 'compile_commands.json', 'web-include'])
      assert.ok(unlisted.includes(name), `${name} is in ${webDir} and unlisted`);
    for (const name of [...unlisted, 'web-include/nlohmann/json.hpp', 'single/vexoskel-single.js'])
      assert.equal((await raw(server.port, `/${name}`)).status, 404, name);
  } finally {
    await server.close();
  }
});
