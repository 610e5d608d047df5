#pragma once

#include <optional>
#include <string_view>

// What a maze cell holds. Each kind but Empty, Start, Queen and PatrolPoint becomes an object
// with the tag that the player contacts recognise.
enum class MazeItem {
  Empty,
  Start,
  Rabbit,
  Coin,
  ItemCor,
  ItemPica,
  ItemRomb,
  ItemTreb,
  CardCor,
  CardPica,
  CardRomb,
  CardTreb,
  Shrink,
  Grow,
  CatToken,
  WarningCards,
  WarningQueen,
  WarningRabbit,
  WarningPotions,
  Queen,
  PatrolPoint,
};

// The symbols of a maze file's cells. Digits are the Queen's patrol points and are read apart.
struct MazeLegend {
  // The item a cell symbol stands for, or nothing for an unknown symbol or a digit.
  static std::optional<MazeItem> item(char symbol);
  // The tag of the item's object; empty for kinds that carry none.
  static std::string_view tag(MazeItem item);
  // Every cell symbol, for messages ("' ' . @ R o ...").
  static std::string_view symbols();

  static bool isCard(MazeItem item);
  static bool isSuitItem(MazeItem item);
  // The suit of a suit item or card, 0 to 3 in the order hearts, spades, diamonds, clubs.
  static int suit(MazeItem item);
};
