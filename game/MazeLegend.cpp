/*
 * Maps the characters of a maze file to cell kinds, and cell kinds to object tags, through one
 * constant table searched from the top. The suit tests and the symbol list do not use that table,
 * so a new kind or symbol may need changes in both places.
 */
#include "game/MazeLegend.h"

#include <array>

namespace {

struct Entry {
  char symbol;
  MazeItem item;
  std::string_view tag;
};

// '.' and ' ' both mean an empty cell.
constexpr std::array kEntries = {
    Entry{'.', MazeItem::Empty, ""},
    Entry{' ', MazeItem::Empty, ""},
    Entry{'@', MazeItem::Start, ""},
    Entry{'R', MazeItem::Rabbit, "conejo"},
    Entry{'o', MazeItem::Coin, "moneda"},
    Entry{'h', MazeItem::ItemCor, "cor"},
    Entry{'s', MazeItem::ItemPica, "pica"},
    Entry{'d', MazeItem::ItemRomb, "romb"},
    Entry{'c', MazeItem::ItemTreb, "treb"},
    Entry{'H', MazeItem::CardCor, "cartaCor"},
    Entry{'S', MazeItem::CardPica, "cartaPica"},
    Entry{'D', MazeItem::CardRomb, "cartaRomb"},
    Entry{'C', MazeItem::CardTreb, "cartaTreb"},
    Entry{'v', MazeItem::Shrink, "peque"},
    Entry{'^', MazeItem::Grow, "grande"},
    Entry{'k', MazeItem::CatToken, "gato"},
    Entry{'!', MazeItem::WarningCards, "avisocartas"},
    Entry{'q', MazeItem::WarningQueen, "avisoreina"},
    Entry{'r', MazeItem::WarningRabbit, "avisoconejo"},
    Entry{'p', MazeItem::WarningPotions, "avisograndepeque"},
    Entry{'Q', MazeItem::Queen, "reina"},
};

// PatrolPoint has no row and gives null, which tag() turns into an empty view. Empty has two rows,
// and the first is returned.
const Entry* entryOf(MazeItem item) {
  for (const Entry& e : kEntries) {
    if (e.item == item) {
      return &e;
    }
  }
  return nullptr;
}

}  // namespace

// Case matters: 'h' gives ItemCor but 'H' gives CardCor. Digits have no row, so they come back as
// nullopt like an unknown symbol.
std::optional<MazeItem> MazeLegend::item(char symbol) {
  for (const Entry& e : kEntries) {
    if (e.symbol == symbol) {
      return e.item;
    }
  }
  return std::nullopt;
}

std::string_view MazeLegend::tag(MazeItem item) {
  const Entry* e = entryOf(item);
  return e == nullptr ? std::string_view() : e->tag;
}

// Written out by hand, so a symbol added to kEntries must be added here too or messages will omit
// it.
std::string_view MazeLegend::symbols() {
  return "' ' . @ R o h s d c H S D C v ^ k ! q r p Q 0-9";
}

bool MazeLegend::isCard(MazeItem item) {
  return item == MazeItem::CardCor || item == MazeItem::CardPica || item == MazeItem::CardRomb ||
         item == MazeItem::CardTreb;
}

bool MazeLegend::isSuitItem(MazeItem item) {
  return item == MazeItem::ItemCor || item == MazeItem::ItemPica || item == MazeItem::ItemRomb ||
         item == MazeItem::ItemTreb;
}

// The default covers both Treb kinds but also every kind without a suit: Coin gives 3 as well.
// Check isCard or isSuitItem first where the kind is not known.
int MazeLegend::suit(MazeItem item) {
  switch (item) {
    case MazeItem::ItemCor:
    case MazeItem::CardCor:
      return 0;
    case MazeItem::ItemPica:
    case MazeItem::CardPica:
      return 1;
    case MazeItem::ItemRomb:
    case MazeItem::CardRomb:
      return 2;
    default:
      return 3;
  }
}
