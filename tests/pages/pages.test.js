// The shipped pages' own scripts in headless Chromium: the messages they send and through which
// channel, the tracking address on their store link, and the rewarded page's countdown.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, launchBrowser, openPage, sent, texts, advance } = require('./harness');

const tracking = 'enviar_eventos=true&app_origen=41&version_app=1&app_destino=42' +
                 '&id_ubicacion=Orbwright-Interstitial-720x1080px-1&id_recurso=tw-inter' +
                 '&id_campanya=tumbleway&idioma=en&pais=ES&plataforma=Android&id_dispositivo=d1';

// An iframe host as a browser build would have: it keeps every message its frame posts.
const iframeHost = `<!DOCTYPE html><html><body>
<script>window.received = [];
window.addEventListener('message', (e) => window.received.push(String(e.data)));</script>
<iframe sandbox="allow-scripts" src="/pages/tumbleway_full.html?${tracking}"></iframe>
</body></html>`;

let server;
let browser;

before(async () => {
  server = await startServer({ '/host.html': iframeHost });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const pageUrl = (name, query = tracking) => `${server.base}/pages/${name}?${query}`;

test('every shipped page says it is ready, with its resource id', async () => {
  const cases = [
    ['tumbleway_full.html', 'ready:tw-inter'],
    ['tumbleway_banner.html', 'ready:tw-inter'],
    ['lanternfall_full.html', 'ready:tw-inter'],
    ['pebblebay_full.html', 'ready:tw-inter'],
    ['orbwright_banner.html', 'ready:tw-inter'],
    ['defaultBannerAndroid.html', 'ready:tw-inter'],
    ['defaultInterAndroid.html', 'ready:tw-inter'],
    ['defaultIncentivadoAndroid.html', 'ready:tw-inter'],
  ];
  for (const [name, expected] of cases) {
    const page = await openPage(browser, pageUrl(name));
    assert.deepEqual(await texts(page), [expected], name);
    await page.close();
  }
  const bare = await openPage(browser, `${server.base}/pages/defaultInterAndroid.html`);
  assert.deepEqual(await texts(bare), ['ready:'], 'a page opened without a query');
  await bare.close();
});

test('a page speaks through the desktop handler first, then the game channel', async () => {
  const cases = [
    [['native', 'orbwright'], 'native'],
    [['native'], 'native'],
    [['orbwright'], 'orbwright'],
  ];
  for (const [present, expected] of cases) {
    const page = await openPage(browser, pageUrl('tumbleway_full.html'), present);
    const channelsUsed = (await sent(page)).map(([channel]) => channel);
    assert.deepEqual(channelsUsed, [expected], `with ${present.join(' and ')}`);
    await page.close();
  }
});

test('in an iframe with neither channel the page posts to its parent', async () => {
  const page = await openPage(browser, `${server.base}/host.html`, []);
  await page.waitForFunction(() => window.received.length > 0);
  const frame = page.frames().find((f) => f.url().includes('tumbleway_full.html'));
  await frame.click('[data-store]');
  await page.waitForFunction(() => window.received.length > 1);
  assert.deepEqual(await page.evaluate(() => window.received), [
    'ready:tw-inter',
    'click:tumbleway:tw-inter:Orbwright-Interstitial-720x1080px-1',
  ]);
  await page.close();
});

test('a store press is told only when the game asks for events', async () => {
  const cases = [
    [tracking, ['ready:tw-inter', 'click:tumbleway:tw-inter:Orbwright-Interstitial-720x1080px-1']],
    [tracking.replace('enviar_eventos=true', 'enviar_eventos=false'), ['ready:tw-inter']],
    ['id_recurso=tw-inter&id_campanya=tumbleway', ['ready:tw-inter']],
  ];
  for (const [query, expected] of cases) {
    const page = await openPage(browser, pageUrl('tumbleway_full.html', query));
    // The store address is not one a browser can open: the press is all that matters here.
    await page.evaluate(() => {
      document.querySelector('[data-store]').addEventListener('click', (e) => e.preventDefault());
    });
    await page.click('[data-store]');
    assert.deepEqual(await texts(page), expected, query);
    await page.close();
  }
});

test('the store link carries the tracking parameters as its referrer', async () => {
  const referrer = 'referrer=' + encodeURIComponent(
      'utm_source=plovia&utm_campaign=tumbleway&utm_content=tw-inter&app_origen=41' +
      '&id_ubicacion=Orbwright-Interstitial-720x1080px-1');
  const cases = [
    ['tumbleway_full.html', tracking, `market://details?id=com.plovia.tumbleway&${referrer}`],
    ['defaultInterAndroid.html', tracking, `market://search?q=pub:Plovia&${referrer}`],
    // Without events, or without a campaign, the link is left as the page has it.
    ['tumbleway_full.html', 'id_campanya=tumbleway', 'market://details?id=com.plovia.tumbleway'],
    ['tumbleway_full.html', 'enviar_eventos=true&id_recurso=tw-inter',
     'market://details?id=com.plovia.tumbleway'],
  ];
  for (const [name, query, expected] of cases) {
    const page = await openPage(browser, pageUrl(name, query));
    const href = await page.$eval('[data-store]', (a) => a.getAttribute('href'));
    assert.equal(href, expected, `${name}?${query}`);
    await page.close();
  }
});

test('a store address without a query gets the referrer as its first parameter', async () => {
  // The script rewrites the link as the page loads, so the page itself holds such a link.
  const host = await startServer({
    '/pages/plain.html': '<!DOCTYPE html><html><head><script src="/pages/plovia.js"></script>' +
                         '</head><body class="full"><a data-store href="https://example.org/t">' +
                         'x</a></body></html>',
  });
  const plain = await openPage(browser, `${host.base}/pages/plain.html?${tracking}`);
  const rewritten = await plain.$eval('[data-store]', (a) => a.getAttribute('href'));
  assert.match(rewritten, /^https:\/\/example\.org\/t\?referrer=utm_source%3Dplovia%26/);
  await plain.close();
  host.close();
});

test('an interstitial page can be closed at once and says so', async () => {
  const page = await openPage(browser, pageUrl('defaultInterAndroid.html'));
  assert.equal(await page.$('[data-countdown]'), null, 'no countdown on an interstitial');
  assert.equal(await page.$eval('[data-close]', (b) => b.disabled), false);
  await page.click('[data-close]');
  assert.deepEqual(await texts(page), ['ready:tw-inter', 'close']);
  await page.close();
});

test('a banner page has no close control', async () => {
  for (const name of ['defaultBannerAndroid.html', 'tumbleway_banner.html']) {
    const page = await openPage(browser, pageUrl(name));
    assert.equal(await page.$('[data-close]'), null, name);
    await page.close();
  }
});

test('a rewarded page counts 15 seconds down before it can be closed', async () => {
  const cases = [
    ['defaultIncentivadoAndroid.html', tracking],
    ['lanternfall_full.html', `${tracking}&formato=recompensa`],
  ];
  for (const [name, query] of cases) {
    const page = await openPage(browser, pageUrl(name, query));
    const countdown = () => page.$eval('[data-countdown]', (p) => p.textContent);
    const locked = () => page.$eval('[data-close]', (b) => b.disabled);
    assert.equal(await countdown(), 'Reward in 15 s', name);
    assert.equal(await locked(), true);
    await advance(page, 14000);
    assert.equal(await countdown(), 'Reward in 1 s');
    await page.$eval('[data-close]', (b) => b.click());
    assert.deepEqual(await texts(page), ['ready:tw-inter'], 'a locked close says nothing');
    await advance(page, 1000);
    assert.equal(await countdown(), 'Reward ready!');
    assert.equal(await locked(), false);
    await page.click('[data-close]');
    assert.deepEqual(await texts(page), ['ready:tw-inter', 'unlocked', 'close']);
    await advance(page, 5000);
    assert.deepEqual(await texts(page), ['ready:tw-inter', 'unlocked', 'close'],
                     'the countdown ends once');
    await page.close();
  }
});

test('the countdown and the close control speak Spanish when the game does', async () => {
  const page = await openPage(browser,
                              pageUrl('defaultIncentivadoAndroid.html', 'idioma=es&id_recurso=r'));
  assert.equal(await page.$eval('[data-countdown]', (p) => p.textContent), 'Recompensa en 15 s');
  assert.equal(await page.$eval('[data-close]', (b) => b.getAttribute('aria-label')), 'Cerrar');
  await advance(page, 15000);
  assert.equal(await page.$eval('[data-countdown]', (p) => p.textContent), '¡Recompensa lista!');
  await page.close();
});

test("the game's own Tumbleway page speaks, tracks and translates", async () => {
  const url = (query) => `${server.base}/assets/tumbleway_promo.html?${query}`;
  const cases = [
    [tracking, 'Play free', 'ready:tw-inter'],
    [tracking.replace('idioma=en', 'idioma=es'), 'Juega gratis', 'ready:tw-inter'],
  ];
  for (const [query, caption, ready] of cases) {
    const page = await openPage(browser, url(query));
    assert.equal(await page.$eval('#store', (a) => a.textContent), caption);
    assert.match(await page.$eval('#store', (a) => a.getAttribute('href')),
                 /^market:\/\/details\?id=com\.plovia\.tumbleway&referrer=utm_source%3Dplovia/);
    await page.evaluate(() => {
      document.getElementById('store').addEventListener('click', (e) => e.preventDefault());
    });
    await page.click('#store');
    assert.deepEqual(await texts(page), [ready, 'click:tumbleway:tw-inter']);
    await page.close();
  }
});
