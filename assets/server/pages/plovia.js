// Shared script of the Plovia house-ad pages. The game opens a page with its tracking
// parameters in the query; when "enviar_eventos=true" is among them, a press on the store link
// is also told to the game through its page-to-app channel.
(function () {
  var query = new URLSearchParams(window.location.search);

  function tellTheGame(text) {
    if (window.orbwright && window.orbwright.postMessage) {
      window.orbwright.postMessage(text);
    }
  }

  document.addEventListener('DOMContentLoaded', function () {
    var link = document.querySelector('[data-store]');
    if (!link || query.get('enviar_eventos') !== 'true') {
      return;
    }
    link.addEventListener('click', function () {
      tellTheGame('click:' + (query.get('id_campanya') || '') + ':' +
                  (query.get('id_recurso') || '') + ':' + (query.get('id_ubicacion') || ''));
    });
  });
})();
