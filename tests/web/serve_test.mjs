// web/serve.mjs keeps to its folder: every request that tries to reach a file outside it gets
// 400 or 404 and never that file's bytes; the site's own files are served.
//
//   node tests/web/serve_test.mjs
//
// Needs Node only (no npm modules). Prints one line per check; exits non-zero on a failure.
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { serve } from '../../web/serve.mjs';

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'}  ${what}`);
  if (!ok) failures += 1;
}

// The request line goes out byte for byte (no client rewrites the path); resolves with the
// status and the body once the server closes the connection.
function rawGet(port, target) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1');
    const chunks = [];
    socket.on('connect', () => {
      socket.write(Buffer.concat([
        Buffer.from('GET '), Buffer.from(target, 'latin1'),
        Buffer.from(' HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n'),
      ]));
    });
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', () => {});
    socket.on('close', () => {
      const text = Buffer.concat(chunks).toString('latin1');
      const match = /^HTTP\/1\.[01] (\d{3})/.exec(text);
      const split = text.indexOf('\r\n\r\n');
      resolve({ status: match ? Number(match[1]) : 0, body: split < 0 ? '' : text.slice(split + 4) });
    });
  });
}

// A secret beside the site, in a sibling folder whose name starts like the site's, and a
// folder of links: one to the secret, one to the folder above, one that stays inside.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane_serve_'));
const site = path.join(work, 'site');
const SECRET = `secret-${process.pid}-${Date.now()}`;
fs.mkdirSync(path.join(site, 'sub'), { recursive: true });
fs.mkdirSync(path.join(work, 'site2'));
fs.writeFileSync(path.join(work, 'secret.txt'), SECRET);
fs.writeFileSync(path.join(work, 'site2', 'secret.txt'), SECRET);
fs.writeFileSync(path.join(site, 'index.html'), 'the index');
fs.writeFileSync(path.join(site, 'game.js'), 'the script');
fs.writeFileSync(path.join(site, 'sub', 'tile.png'), 'the tile');
fs.symlinkSync(path.join(work, 'secret.txt'), path.join(site, 'out.txt'));
fs.symlinkSync(work, path.join(site, 'up'));
fs.symlinkSync(path.join(site, 'game.js'), path.join(site, 'same.js'));

const { server } = await serve(site, 0);
const port = server.address().port;
try {
  for (const [target, body] of [
    ['/', 'the index'],
    ['/index.html', 'the index'],
    ['/game.js', 'the script'],
    ['/sub/tile.png', 'the tile'],
    ['/sub/../game.js', 'the script'],
    ['/same.js', 'the script'],
  ]) {
    const got = await rawGet(port, target);
    check(got.status === 200 && got.body.includes(body), `${target} is served (${got.status})`);
  }
  check((await rawGet(port, '/missing.js')).status === 404, '/missing.js is 404');

  const outside = path.join(work, 'secret.txt');
  const hostile = [
    '/../secret.txt',
    '/../../../../../../etc/passwd',
    '/sub/../../secret.txt',
    '/%2e%2e/secret.txt',
    '/%2E%2E/secret.txt',
    '/.%2e/secret.txt',
    '/..%2fsecret.txt',
    '/%2e%2e%2fsecret.txt',
    '/sub/..%2f..%2fsecret.txt',
    '/sub%2f..%2f..%2fsecret.txt',
    '/%2e%2e%5csecret.txt',
    '/..\\secret.txt',
    '/..%5csecret.txt',
    '/sub\\..\\..\\secret.txt',
    '/%252e%252e/secret.txt',
    '/..%252fsecret.txt',
    '/../site2/secret.txt',
    '/%2e%2e/site2/secret.txt',
    '/%00',
    '/index.html%00',
    '/../secret.txt%00.png',
    '/a\0b',
    '/%',
    '/%c0%ae%c0%ae/secret.txt',
    outside,
    '/' + outside,
    '//' + outside,
    '/%2f' + outside.slice(1),
    `http://127.0.0.1:${port}/../secret.txt`,
    `file://${outside}`,
    '/out.txt',
    '/up/secret.txt',
    '/up/site2/secret.txt',
    '/' + 'a'.repeat(5000),
    '/' + '../'.repeat(2000) + 'secret.txt',
    '/' + '%2e%2e%2f'.repeat(1000) + 'secret.txt',
    '/' + 'a'.repeat(100000),
  ];
  for (const target of hostile) {
    const got = await rawGet(port, target);
    const shown = JSON.stringify(target.length > 60 ? target.slice(0, 40) + `... (${target.length} bytes)` : target);
    check((got.status === 400 || got.status === 404) && !got.body.includes(SECRET), `${shown} is refused (${got.status})`);
  }
} finally {
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
if (failures) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
console.log('all checks passed');
