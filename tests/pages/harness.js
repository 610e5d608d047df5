// What the page tests share: Debian's Chromium driven by puppeteer-core, a loopback server for
// the shipped pages, and pages whose clock and message channels the test controls.
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const assets = path.resolve(__dirname, '../../assets');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.jpg': 'image/jpeg' };

// Serves the house-ad pages under /pages/, the game's own page under /assets/, and `extra`
// (path -> HTML) as given; anything else is 404. Resolves to the server's base address.
function startServer(extra = {}) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let file = null;
    if (url.pathname.startsWith('/pages/')) {
      file = path.join(assets, 'server', 'pages', path.basename(url.pathname));
    } else if (url.pathname.startsWith('/assets/')) {
      file = path.join(assets, path.basename(url.pathname));
    }
    if (extra[url.pathname] !== undefined) {
      response.writeHead(200, { 'Content-Type': 'text/html' });
      response.end(extra[url.pathname]);
      return;
    }
    if (!file || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'text/plain' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ base: `http://127.0.0.1:${server.address().port}`, close: () => server.close() });
    });
  });
}

function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // As root Chromium refuses to start with its sandbox on.
    args: ['--no-sandbox', '--disable-gpu', '--hide-scrollbars'],
  });
}

// Installed before any page script runs: timers that only move when the test says, so a 15 s
// countdown takes no time; `__advance(ms)` runs what falls due, in order.
function manualClock() {
  let now = 0;
  let nextId = 1;
  const timers = new Map();
  window.setInterval = (callback, ms) => {
    const id = nextId++;
    timers.set(id, { callback, every: ms, due: now + ms });
    return id;
  };
  window.setTimeout = (callback, ms) => {
    const id = nextId++;
    timers.set(id, { callback, every: 0, due: now + (ms || 0) });
    return id;
  };
  window.clearInterval = window.clearTimeout = (id) => timers.delete(id);
  window.__advance = (ms) => {
    const end = now + ms;
    for (;;) {
      let next = null;
      for (const [id, timer] of timers) {
        if (timer.due <= end && (!next || timer.due < next[1].due)) {
          next = [id, timer];
        }
      }
      if (!next) {
        break;
      }
      const [id, timer] = next;
      now = timer.due;
      if (timer.every > 0) {
        timer.due += timer.every;
      } else {
        timers.delete(id);
      }
      timer.callback();
    }
    now = end;
  };
}

// The channels a page may find, each recording what it is sent in `window.__sent` as
// [channel, text]: "native" (the desktop web view), "orbwright" (the game's own channel).
function channels(which) {
  window.__sent = [];
  if (which.includes('native')) {
    window.webkit = { messageHandlers: { native: {
      postMessage: (text) => window.__sent.push(['native', text]) } } };
  }
  if (which.includes('orbwright')) {
    window.orbwright = { postMessage: (text) => window.__sent.push(['orbwright', text]) };
  }
}

// A page of `browser` with the manual clock and the given channels, at `url`.
async function openPage(browser, url, which = ['orbwright']) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(manualClock);
  await page.evaluateOnNewDocument(channels, which);
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

const sent = (page) => page.evaluate(() => window.__sent);
const texts = async (page) => (await sent(page)).map(([, text]) => text);
const advance = (page, ms) => page.evaluate((m) => window.__advance(m), ms);

module.exports = { startServer, launchBrowser, openPage, sent, texts, advance };
