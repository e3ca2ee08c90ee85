// The server of the browser build takes the request's path from outside: nothing outside its
// folder is ever served, and gzip goes only to browsers that take it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import zlib from 'node:zlib';

import {resolveRequest, serve} from '../serve.mjs';

test('a request resolves inside the served folder or not at all', () => {
  const root = path.resolve('/srv/game');
  const cases = [
    ['/', '/srv/game/index.html'],
    ['/cookmatch.js?v=2', '/srv/game/cookmatch.js'],
    ['/a/../b.json', '/srv/game/b.json'],
    ['/../etc/passwd', '/srv/game/etc/passwd'],
    ['/%2e%2e/%2e%2e/etc/passwd', '/srv/game/etc/passwd'],
    ['/..%2f..%2fetc%2fpasswd', '/srv/game/etc/passwd'],
    ['/x%00.js', null],
    ['/%E0%A4%A', null],
  ];
  for (const [url, expected] of cases) assert.equal(resolveRequest(root, url), expected, url);
});

function get(url, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const request = http.request(url, {method, headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks)}));
    });
    request.on('error', reject);
    request.end();
  });
}

test('files go out gzip-compressed to browsers that take it, and only files of the folder', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cook-serve-'));
  fs.writeFileSync(path.join(dir, 'index.html'), '<p>game</p>');
  fs.writeFileSync(path.join(dir, 'index.html.gz'), zlib.gzipSync('<p>game</p>'));
  fs.mkdirSync(path.join(dir, 'folder'));
  const {server, url} = await serve(dir);
  try {
    const zipped = await get(url, {'Accept-Encoding': 'gzip, br'});
    assert.equal(zipped.status, 200);
    assert.equal(zipped.headers['content-encoding'], 'gzip');
    assert.equal(zlib.gunzipSync(zipped.body).toString(), '<p>game</p>');
    const plain = await get(url + 'index.html');
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.equal(plain.body.toString(), '<p>game</p>');
    for (const name of ['index.html.gz', 'folder', 'missing.js', '..%2f..%2fetc%2fpasswd'])
      assert.equal((await get(url + name)).status, 404, name);
    assert.equal((await get(url, {}, 'POST')).status, 405);
  } finally {
    await new Promise((resolve) => server.close(resolve));
    fs.rmSync(dir, {recursive: true, force: true});
  }
});
