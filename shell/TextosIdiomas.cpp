/*
 * Holds the gameplay hints of each language in one table and copies a single row into the
 * component as it wakes. `LanguageRules` chooses the row.
 */
#include "shell/TextosIdiomas.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/SharedStateReset.h"
#include "shell/LanguageRules.h"

namespace {

// `kHints` fills these fields by position, so reordering them would swap texts without a compile
// error.
struct Hints {
  std::string_view cartas;
  std::string_view conejo;
  std::string_view pequeGrande;
  std::string_view reina;
};

// One row per LanguageRules::HintRow, in its order. The texts are the shipped ones, spelling and
// spacing included.
constexpr std::array<Hints, 5> kHints{{
    {"Consigue items y destruye las cartas", "Busca al conejo blanco", "Házte pequeña para pasar",
     "Cuidado con la Reina Roja!"},
    {"Get items to destroy the cards", "Find the white rabbit", "Get smaller to pass",
     "Be carefull with the Red Queen!"},
    {"Kartları yok etmek için nesneleri  topla", "Beyaz tavşanı bul",
     "Kapıdan geçmek için küçülün!", "Kırmızı Kraliçe'ye dikkat et!"},
    {"Получи предменты для уничтожения карт", "Найти белого кролика", "Уменьшь себя чтобы пройти",
     "Будь осторожны с красной королевой"},
    {"Zdobądź przedmioty do zniszczenia kart", "Znajdź białego królika",
     "Zmniejsz się, aby przejść", "Uważaj na czerwoną królową"},
}};

const orb::SharedStateReset kReset{&TextosIdiomas::resetSharedState};

}  // namespace

orb::Ref<TextosIdiomas> TextosIdiomas::Instance;

void TextosIdiomas::resetSharedState() {
  Instance = nullptr;
}

void TextosIdiomas::awake() {
  // The index is not range-checked: a new `HintRow` value needs its row in `kHints` at the same
  // position.
  const Hints& hints = kHints[static_cast<std::size_t>(LanguageRules::hintRow())];
  textoCartas = hints.cartas;
  textoConejo = hints.conejo;
  textoPequeGrande = hints.pequeGrande;
  textoReina = hints.reina;
  // Set after the texts, so whoever reads through `Instance` finds them filled.
  Instance = this;
}
