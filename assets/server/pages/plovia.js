// Shared script of the Plovia house-ad pages. The game opens a page with its tracking
// parameters in the query. Every page says "ready:<id_recurso>" once it has loaded; with
// "enviar_eventos=true" a press on the store link also says
// "click:<id_campanya>:<id_recurso>:<id_ubicacion>", and the store link carries the tracking
// parameters on to the store. A full page has a close control that says "close"; on a rewarded
// page (the body's data-reward, or "formato=recompensa") it stays locked while a countdown runs
// and says "unlocked" when it ends.
(function () {
  var REWARD_SECONDS = 15;
  var query = new URLSearchParams(window.location.search);
  var spanish = query.get('idioma') === 'es';

  // The same page runs in the desktop web view, in the game's own channel and in an iframe, so
  // it speaks to whichever of them holds it.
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

  // The store address with the display's tracking parameters as its install referrer, so the
  // store can tell which campaign, resource and placement brought the player.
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

  function watchStoreLink() {
    var link = document.querySelector('[data-store]');
    if (!link || query.get('enviar_eventos') !== 'true') {
      return;
    }
    link.setAttribute('href', trackingAddress(link.getAttribute('href')));
    link.addEventListener('click', function () {
      send('click:' + (query.get('id_campanya') || '') + ':' + (query.get('id_recurso') || '') +
           ':' + (query.get('id_ubicacion') || ''));
    });
  }

  function addCloseControl() {
    var close = document.createElement('button');
    close.className = 'close';
    close.setAttribute('data-close', '');
    close.setAttribute('aria-label', spanish ? 'Cerrar' : 'Close');
    close.textContent = '\u2715';
    close.addEventListener('click', function () {
      if (!close.disabled) {
        send('close');
      }
    });
    document.body.appendChild(close);
    return close;
  }

  function countdownText(seconds) {
    return spanish ? 'Recompensa en ' + seconds + ' s' : 'Reward in ' + seconds + ' s';
  }

  // Locks the close control for the reward's seconds, showing them as they run out.
  function startCountdown(close) {
    var left = REWARD_SECONDS;
    var shown = document.createElement('p');
    shown.className = 'countdown';
    shown.setAttribute('data-countdown', '');
    shown.textContent = countdownText(left);
    document.body.appendChild(shown);
    close.disabled = true;
    var timer = window.setInterval(function () {
      left -= 1;
      if (left > 0) {
        shown.textContent = countdownText(left);
        return;
      }
      window.clearInterval(timer);
      shown.textContent = spanish ? '¡Recompensa lista!' : 'Reward ready!';
      close.disabled = false;
      send('unlocked');
    }, 1000);
  }

  document.addEventListener('DOMContentLoaded', function () {
    watchStoreLink();
    if (document.body.classList.contains('full')) {
      var close = addCloseControl();
      if ('reward' in document.body.dataset || query.get('formato') === 'recompensa') {
        startCountdown(close);
      }
    }
    send('ready:' + (query.get('id_recurso') || ''));
  });
})();
