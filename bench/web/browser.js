// What the browser benchmarks share: a static server of the built site on 127.0.0.1, the
// system's headless Chromium with WebGL through SwiftShader (as the browser journeys run
// it), and the median.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const automation = path.join(__dirname, '..', '..', 'tools', 'web-automation');
const { chromium } = require(path.join(automation, 'node_modules', 'playwright-core'));

const defaultSite = process.env.TILLY_WEB_SITE || path.join(__dirname, '..', '..', 'build-web', 'site');

const types = { '.wasm': 'application/wasm', '.js': 'text/javascript', '.html': 'text/html', '.json': 'application/json' };

// Serves `site`, never a file outside it. Resolves to { server, url }; server.bytes counts
// what it has sent, server.sent when ({ at: Date.now(), bytes }) each response ended.
async function serve(site) {
  const top = fs.realpathSync(site);
  const server = http.createServer((req, res) => {
    let rel;
    try { rel = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch (e) { rel = '/'; }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(top, '.' + rel);
    if (!file.startsWith(top + path.sep)) { res.writeHead(403); res.end(); return; }
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      const type = types[path.extname(file)];
      res.writeHead(200, type ? { 'Content-Type': type } : {});
      server.bytes += data.length;
      res.end(data, () => server.sent.push({ at: Date.now(), bytes: data.length }));
    });
  });
  server.bytes = 0;
  server.sent = [];
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return { server, url: 'http://127.0.0.1:' + server.address().port + '/' };
}

function launch() {
  const root = process.getuid && process.getuid() === 0;
  return chromium.launch({
    executablePath: process.env.TILLY_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    chromiumSandbox: !root,  // as root Chromium starts only without its sandbox
    args: ['--headless=new', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic'],
  });
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

module.exports = { defaultSite, serve, launch, median };
