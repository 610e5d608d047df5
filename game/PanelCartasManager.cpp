/*
 * Keeps a row of card indicators and moves them forward through INICIAL, OBJETO_OBTENIDO and
 * VENCIDA. Both later steps go through advanceFirst, which changes one indicator per call, so a
 * suit with three cards needs three calls to arm and three more to finish. The indicators' own
 * states are the tally; no separate count is kept.
 */
#include "game/PanelCartasManager.h"

#include <algorithm>
#include <stdexcept>

#include "game/IndicadorCarta.h"
#include "shell/SoundManager.h"

namespace {

// The first indicator of `type` showing `from`, moved on to `to`; false when none shows it.
bool advanceFirst(const std::vector<orb::Ref<IndicadorCarta>>& cartas, TypeCard type,
                  CardState from, CardState to) {
  for (const orb::Ref<IndicadorCarta>& carta : cartas) {
    if (carta && carta->type == type && carta->state == from) {
      carta->state = to;
      return true;
    }
  }
  return false;
}

}  // namespace

void PanelCartasManager::addElementType(TypeCard type) {
  orb::GameObject* element = Template();
  auto* indicator = element != nullptr ? element->getComponent<IndicadorCarta>() : nullptr;
  // Checked before anything is attached or stored, so a failed Template leaves Content and Cartas
  // as they were.
  if (indicator == nullptr) {
    throw std::logic_error(
        "PanelCartasManager: the Template made no object with an IndicadorCarta");
  }
  indicator->StartWithType(type);
  element->transform().setParent(&Content->transform(), false);
  Cartas.emplace_back(indicator);
}

void PanelCartasManager::gotElementType(TypeCard type) {
  // The sound depends on an indicator having moved: an item of a suit with no unarmed indicator
  // left is silent here.
  if (advanceFirst(Cartas, type, CardState::INICIAL, CardState::OBJETO_OBTENIDO)) {
    SoundManager::PlayEffect(&SoundManager::acCardArmed);
  }
}

void PanelCartasManager::cardKilledType(TypeCard type) {
  advanceFirst(Cartas, type, CardState::OBJETO_OBTENIDO, CardState::VENCIDA);
}

int PanelCartasManager::numberCardsKilled() const {
  return static_cast<int>(std::count_if(Cartas.begin(), Cartas.end(), [](const auto& carta) {
    return carta && carta->state == CardState::VENCIDA;
  }));
}
