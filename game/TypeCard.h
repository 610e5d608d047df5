#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The four card suits of a card level; each has its indicator picture, its card tag and the tag of
// the suit item that arms the heroine against it.
enum class TypeCard : std::int32_t {
  CORAZONES = 0,  // hearts: "fig_1"
  PICAS = 1,      // spades: "fig_2"
  ROMBOS = 2,     // diamonds: "fig_3"
  TREBOLES = 3,   // clubs: "fig_4"
};

// The tags that stand for a suit in the maze.
struct SuitTags {
  TypeCard kind;
  std::string_view item;  // the suit item that arms the heroine
  std::string_view card;  // a card of the suit
};

// Hearts, spades, diamonds, clubs: the order the card tally lists them in.
inline constexpr std::array<SuitTags, 4> kSuitTags{{
    {TypeCard::CORAZONES, "cor", "cartaCor"},
    {TypeCard::PICAS, "pica", "cartaPica"},
    {TypeCard::ROMBOS, "romb", "cartaRomb"},
    {TypeCard::TREBOLES, "treb", "cartaTreb"},
}};

// The suit whose item tag, or card tag, is `tag`; null for any other tag.
inline const SuitTags* suitOfItemTag(std::string_view tag) {
  for (const SuitTags& suit : kSuitTags) {
    if (suit.item == tag) {
      return &suit;
    }
  }
  return nullptr;
}

inline const SuitTags* suitOfCardTag(std::string_view tag) {
  for (const SuitTags& suit : kSuitTags) {
    if (suit.card == tag) {
      return &suit;
    }
  }
  return nullptr;
}
