// The Tumbleway page the game keeps among its own assets and copies to its data folder before
// showing it, so it shows without a connection. It speaks the player's language when the game
// passed "idioma" in the query, and tells the game about a press on the store link when
// "enviar_eventos=true" is there too.
(function () {
  var query = new URLSearchParams(window.location.search);

  document.addEventListener('DOMContentLoaded', function () {
    if (query.get('idioma') === 'es') {
      document.documentElement.lang = 'es';
      document.getElementById('line').textContent = 'Inclina el tablero y lleva la bola a casa.';
      document.getElementById('store').textContent = 'Juega gratis';
    }
    if (query.get('enviar_eventos') !== 'true') {
      return;
    }
    document.getElementById('store').addEventListener('click', function () {
      if (window.orbwright && window.orbwright.postMessage) {
        window.orbwright.postMessage('click:' + (query.get('id_campanya') || '') + ':' +
                                     (query.get('id_recurso') || ''));
      }
    });
  });
})();
