#pragma once

#include <functional>
#include <vector>

#include "game/TypeCard.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class IndicadorCarta;

// The card tally: one indicator per card of the maze, in creation order (grouped by suit, as the
// level run adds them), under a container whose layout arranges them.
class PanelCartasManager : public orb::Behaviour {
 public:
  // The parent of the indicators.
  orb::Ref<orb::GameObject> Content;
  // Makes one indicator object carrying an IndicadorCarta; called once for every card. The host
  // has no object copies, so the template is the code that builds one.
  std::function<orb::GameObject*()> Template;
  // The indicators in creation order.
  std::vector<orb::Ref<IndicadorCarta>> Cartas;

  // Adds an unarmed indicator of `type` at the end of the row.
  void addElementType(TypeCard type);
  // Arms the first unarmed indicator of `type`, if any.
  void gotElementType(TypeCard type);
  // Marks the first armed indicator of `type` as destroyed, if any.
  void cardKilledType(TypeCard type);
  // How many indicators show a destroyed card.
  int numberCardsKilled() const;
};
