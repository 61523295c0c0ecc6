// The page's server: compressed answers with validators, refusals, and
// what `node web/serve.mjs DIR PORT` says on a busy port or a bad argument.
// Runs on a folder of its own in the temporary directory; no browser.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { serve } from '../../web/serve.mjs';

const script = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../web/serve.mjs');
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
    assert.ok([403, 404].includes(outside.status), `${outside.status}`);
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
