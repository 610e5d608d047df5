/*
 * Sorts the heroine's contacts by tag and turns them into sounds, state changes and calls to the
 * controller. Triggers run through a chain of take functions and then the rabbit check; collisions
 * split between the Queen and the cards. Picking up a suit item sets the flag that touchCard later
 * requires, so the item has to come before the card. The flag pausaRuning is shared by the whirl,
 * the win and the capture, and keeps fixedUpdate from replacing their animations.
 */
#include "game/PlayerInteraction.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/GameController.h"
#include "game/PlayerUserControl.h"
#include "game/Progress.h"
#include "platform/anim/Animator.h"
#include "platform/core/Collision.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Service.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/input/ThirdPersonCharacter.h"
#include "shell/SoundManager.h"

namespace {

constexpr double kWhirlSeconds = 2;
constexpr double kCardDeathSeconds = 2;

bool isMarker(std::string_view tag) {
  return tag == "avisocartas" || tag == "avisoreina" || tag == "avisoconejo" ||
         tag == "avisograndepeque";
}

}  // namespace

// The returned Suit holds references to this object's fields, so writing through a local Suit
// changes the heroine's own state. CORAZONES leaves the switch and gets the cor fields at the end,
// which also gives every path a return value.
PlayerInteraction::Suit PlayerInteraction::suit(TypeCard kind) {
  switch (kind) {
    case TypeCard::PICAS:
      return {pica, ItemPica, banderaPica, cartaPicaAnimation};
    case TypeCard::ROMBOS:
      return {romb, ItemRomb, banderaRomb, cartaRombAnimation};
    case TypeCard::TREBOLES:
      return {treb, ItemTreb, banderaTreb, cartaTrebAnimation};
    case TypeCard::CORAZONES:
      break;
  }
  return {cor, ItemCor, banderaCor, cartaCorAnimation};
}

void PlayerInteraction::awake() {
  for (const SuitTags& tags : kSuitTags) {
    Suit mine = suit(tags.kind);
    mine.item = orb::GameObject::findWithTag(tags.item);
    if (orb::GameObject* card = orb::GameObject::findWithTag(tags.card)) {
      mine.cardAnimation = card->getComponent<orb::Animator>();
    }
    mine.intact = true;
  }
  // Starting with the normal flag set makes fixedUpdate ease her from her scene size to 1.4
  // without any potion.
  mirelaScaleNormal = true;
  mirelaScaleMini = false;
  originalScale = transform().localScale();
  targetScalePeque = {0.5f, 0.5f, 0.5f};
  targetScaleGrande = {1.4f, 1.4f, 1.4f};
  banderaMuerte = true;
}

void PlayerInteraction::start() {
  setMotorEnabled(true);
  // Starting a level also unlocks it, so "nivelTotal" does not stay below the level being played.
  Progress::unlockOnLevelStart(Progress::levelToPlay());
}

void PlayerInteraction::update() {
  // No game state is checked, so Escape also leaves the scene after a win or a capture.
  if (orb::Service<orb::Input>::get().getKey(orb::Key::Escape)) {
    orb::SceneManager::load("Assets/Escenas/Splash");
  }
}

void PlayerInteraction::fixedUpdate() {
  if (!pausaRuning) {
    orb::Joystick* stick = orb::Joystick::find("Movement");
    const float h = stick != nullptr ? stick->horizontal() : 0;
    const float v = stick != nullptr ? stick->vertical() : 0;
    if (h != 0 || v != 0) {
      mirelAnimation->play("Correr");
      // The run plays at the larger deflection of the two axes: h = 0.3 and v = -0.8 give speed
      // 0.8.
      mirelAnimation->setSpeed(std::max(std::fabs(h), std::fabs(v)));
    } else {
      mirelAnimation->play("Idle1");
    }
  }
  // Taken again in every step, so each lerp starts from the current size and closes a fixed share
  // of the remaining gap. With a step of 0.02 s the factor is 0.04: going from 1.4 to 0.5, the
  // first step removes 0.036, and later steps remove less.
  originalScale = transform().localScale();
  const auto factor = static_cast<float>(2 * orb::Time::fixedDeltaTime());
  if (mirelaScaleMini) {
    transform().setLocalScale(orb::Vec3::lerp(originalScale, targetScalePeque, factor));
  }
  if (mirelaScaleNormal) {
    transform().setLocalScale(orb::Vec3::lerp(originalScale, targetScaleGrande, factor));
  }
}

void PlayerInteraction::onTriggerEnter(orb::GameObject& other) {
  // Each function returns true once it recognises the tag, which ends the chain. takePotion does
  // so even for a potion it leaves in place.
  if (takeMarker(other) || takePotion(other) || takeSuitItem(other) || takeCatToken(other) ||
      takeCoin(other)) {
    return;
  }
  if (other.compareTag("conejo") && !partidaGanada) {
    reachRabbit();
  }
}

bool PlayerInteraction::takeMarker(orb::GameObject& marker) {
  if (!isMarker(marker.tag())) {
    return false;
  }
  orb::destroy(&marker);
  SoundManager::PlayEffect(&SoundManager::acPopup);
  return true;
}

bool PlayerInteraction::takePotion(orb::GameObject& potion) {
  const bool shrink = potion.compareTag("peque");
  if (!shrink && !potion.compareTag("grande")) {
    return false;
  }
  // A potion of the size she already has, or is heading for, stays in the maze.
  if (shrink ? !mirelaScaleNormal : !mirelaScaleMini) {
    return true;
  }
  SoundManager::PlayEffect(shrink ? &SoundManager::acPocionPeque : &SoundManager::acPocionGrande);
  orb::destroy(&potion);
  if (!shrink) {
    gatoPrincipal->setActive(true);
  }
  // The two flags are set as opposites, so fixedUpdate eases towards one target and not both.
  mirelaScaleMini = shrink;
  mirelaScaleNormal = !shrink;
  whirl();
  return true;
}

bool PlayerInteraction::takeSuitItem(orb::GameObject& item) {
  const SuitTags* tags = suitOfItemTag(item.tag());
  if (tags == nullptr) {
    return false;
  }
  Suit mine = suit(tags->kind);
  if (mine.item) {
    mine.item->setActive(true);
  }
  SoundManager::PlayEffect(&SoundManager::acSimbolo);
  orb::destroy(&item);
  mine.held = true;
  controller->gotCardItem(std::string(tags->item));
  return true;
}

bool PlayerInteraction::takeCatToken(orb::GameObject& token) {
  if (!token.compareTag("gato")) {
    return false;
  }
  SoundManager::PlayEffect(&SoundManager::acSimbolo);
  orb::destroy(&token);
  gatoPrincipal->setActive(false);
  return true;
}

bool PlayerInteraction::takeCoin(orb::GameObject& coin) {
  if (!coin.compareTag("moneda")) {
    return false;
  }
  SoundManager::PlayEffect(&SoundManager::acMoneda);
  orb::destroy(&coin);
  controller->gotCoin();
  return true;
}

void PlayerInteraction::reachRabbit() {
  partidaGanada = true;
  SoundManager::PlayEffect(&SoundManager::acWin);
  pausaRuning = true;
  baseJoystick->setActive(false);
  // The run leaves the animator at the stick's deflection, which would slow the win animation.
  mirelAnimation->setSpeed(1);
  setMotorEnabled(false);
  const orb::Vec3 camera = cameraPrincipal->transform().position();
  // Aiming at the camera's x and z but at her own height turns her without tilting her up or down.
  transform().lookAt({camera.x, transform().position().y, camera.z});
  mirelAnimation->play("Win");
  controller->gameWon();
}

// Without the pause, the next fixedUpdate would replace "Remolino" with "Correr" or "Idle1". Pausa
// lifts it after the wait.
void PlayerInteraction::whirl() {
  pausaRuning = true;
  mirelAnimation->play("Remolino");
  startCoroutine(Pausa(), "PlayerInteraction.Pausa");
}

orb::Task PlayerInteraction::Pausa() {
  co_await orb::WaitForSeconds{kWhirlSeconds};
  pausaRuning = false;
}

void PlayerInteraction::onCollisionEnter(const orb::Collision& collision) {
  if (collision.other == nullptr) {
    return;
  }
  if (collision.other->compareTag("reina")) {
    // Further contact with the Queen after the capture, or any after a win, does not report a
    // loss.
    if (!partidaGanada && !muerta) {
      caughtByQueen();
    }
    return;
  }
  touchCard(*collision.other);
}

void PlayerInteraction::touchCard(orb::GameObject& card) {
  const SuitTags* tags = suitOfCardTag(card.tag());
  if (tags == nullptr) {
    return;
  }
  Suit mine = suit(tags->kind);
  // A card falls only when its suit's item is held and no card of that suit has fallen yet.
  if (!mine.held || !mine.intact) {
    return;
  }
  // Cleared before the delayed destruction starts, so touching the card again during the wait
  // cannot report a second kill.
  mine.intact = false;
  SoundManager::PlayEffect(&SoundManager::acCartas);
  // The suit's first card plays the death, whichever card of the suit was touched.
  mine.cardAnimation->play("Muerte");
  startCoroutine(DestruirCarta(&card), "PlayerInteraction.DestruirCarta");
  controller->CardKilled(std::string(tags->card));
}

orb::Task PlayerInteraction::DestruirCarta(orb::Ref<orb::GameObject> carta) {
  // The card stays in the scene during the wait so that its death animation can be seen.
  co_await orb::WaitForSeconds{kCardDeathSeconds};
  orb::destroy(carta.get());
}

void PlayerInteraction::caughtByQueen() {
  muerta = true;
  pausaRuning = true;
  joystick->setActive(false);
  mirelAnimation->setSpeed(1);
  setMotorEnabled(false);
  mirelAnimation->play("Muerte");
  if (banderaMuerte) {
    SoundManager::PlayEffect(&SoundManager::acLoose);
    banderaMuerte = false;
  }
  controller->gameOver(false);
}

// The control feeds moves to the character motor, so the two are switched together. Either may be
// absent and is then skipped.
void PlayerInteraction::setMotorEnabled(bool on) {
  if (auto* character = getComponent<orb::ThirdPersonCharacter>()) {
    character->setEnabled(on);
  }
  if (auto* control = getComponent<PlayerUserControl>()) {
    control->setEnabled(on);
  }
}
