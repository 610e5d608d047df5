// The Tumbleway page the game keeps among its own assets and copies to its data folder before
// showing it, so it shows without a connection; only this script is copied with it, so it carries
// its own `send`. It speaks the player's language when the game passed "idioma" in the query and
// says "ready:<id_recurso>" once loaded; with "enviar_eventos=true" a press on the store link also
// says "click:<id_campanya>:<id_recurso>" and the link carries the tracking parameters to the store.
(function () {
  var query = new URLSearchParams(window.location.search);

  // The desktop web view's message handler, the game's own channel, or the window holding the
  // page's iframe, whichever holds the page.
  function send(text) {
    var handlers = window.webkit && window.webkit.messageHandlers;
    if (handlers && handlers.native) {
      handlers.native.postMessage(text);
    } else if (window.orbwright && window.orbwright.postMessage) {
      window.orbwright.postMessage(text);
    } else if (window.parent && window.parent !== window) {
      window.parent.postMessage(text, '*');
    }
  }

  function trackingAddress(address) {
    if (!query.get('id_campanya')) {
      return address;
    }
    var referrer = new URLSearchParams();
    referrer.set('utm_source', 'plovia');
    referrer.set('utm_campaign', query.get('id_campanya'));
    referrer.set('utm_content', query.get('id_recurso') || '');
    referrer.set('app_origen', query.get('app_origen') || '');
    referrer.set('id_ubicacion', query.get('id_ubicacion') || '');
    var joiner = address.indexOf('?') < 0 ? '?' : '&';
    return address + joiner + 'referrer=' + encodeURIComponent(referrer.toString());
  }

  document.addEventListener('DOMContentLoaded', function () {
    var store = document.getElementById('store');
    if (query.get('idioma') === 'es') {
      document.documentElement.lang = 'es';
      document.getElementById('line').textContent = 'Inclina el tablero y lleva la bola a casa.';
      store.textContent = 'Juega gratis';
    }
    if (query.get('enviar_eventos') === 'true') {
      store.setAttribute('href', trackingAddress(store.getAttribute('href')));
      store.addEventListener('click', function () {
        send('click:' + (query.get('id_campanya') || '') + ':' + (query.get('id_recurso') || ''));
      });
    }
    send('ready:' + (query.get('id_recurso') || ''));
  });
})();
