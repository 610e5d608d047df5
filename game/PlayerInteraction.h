#pragma once

#include "game/TypeCard.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

class GameController;
namespace orb {
class Animator;
}

// Sits on the heroine and turns her contacts with the maze into game events: pickups and markers
// she walks into (triggers), cards and the Queen she bumps into (collisions). Also drives her run
// and idle animations from the joystick "Movement" and eases her size towards the potion size.
// Reports to the level run; scores and panels are its business.
class PlayerInteraction : public orb::Behaviour {
 public:
  // Scene references.
  orb::Ref<GameController> controller;
  orb::Ref<orb::GameObject> gatoPrincipal;
  orb::Ref<orb::GameObject> cameraPrincipal;
  orb::Ref<orb::GameObject> baseJoystick;  // hidden on a win
  orb::Ref<orb::GameObject> joystick;      // hidden when caught
  orb::Ref<orb::Animator> mirelAnimation;

  // The first object of each suit-item tag when the heroine was created; shown on its pickup.
  orb::Ref<orb::GameObject> cor;
  orb::Ref<orb::GameObject> pica;
  orb::Ref<orb::GameObject> romb;
  orb::Ref<orb::GameObject> treb;
  // The animator of the first card of each suit when the heroine was created.
  orb::Ref<orb::Animator> cartaCorAnimation;
  orb::Ref<orb::Animator> cartaPicaAnimation;
  orb::Ref<orb::Animator> cartaRombAnimation;
  orb::Ref<orb::Animator> cartaTrebAnimation;

  // The suit item has been picked up.
  bool ItemCor = false;
  bool ItemPica = false;
  bool ItemRomb = false;
  bool ItemTreb = false;
  // No card of that suit has been destroyed yet.
  bool banderaCor = true;
  bool banderaPica = true;
  bool banderaRomb = true;
  bool banderaTreb = true;

  bool muerta = false;         // the Queen has caught her
  bool partidaGanada = false;  // the rabbit has been reached
  bool banderaMuerte = true;   // the loss effect has not been played yet
  bool pausaRuning = false;    // the joystick-driven animation is suspended
  bool mirelaScaleNormal = true;
  bool mirelaScaleMini = false;
  orb::Vec3 originalScale = orb::Vec3::one();
  orb::Vec3 targetScalePeque{0.5f, 0.5f, 0.5f};
  orb::Vec3 targetScaleGrande{1.4f, 1.4f, 1.4f};

  // Waits 2 seconds, then gives the animation back to the joystick.
  orb::Task Pausa();
  // Waits 2 seconds, then destroys the card that was touched.
  orb::Task DestruirCarta(orb::Ref<orb::GameObject> carta);

 protected:
  // Remembers the suit objects and card animators of the maze, and her size.
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter(orb::GameObject& other) override;
  void onCollisionEnter(const orb::Collision& collision) override;

 private:
  // This heroine's state for one suit.
  struct Suit {
    orb::Ref<orb::GameObject>& item;
    bool& held;
    bool& intact;
    orb::Ref<orb::Animator>& cardAnimation;
  };
  Suit suit(TypeCard kind);

  bool takeMarker(orb::GameObject& marker);
  bool takePotion(orb::GameObject& potion);
  bool takeSuitItem(orb::GameObject& item);
  bool takeCatToken(orb::GameObject& token);
  bool takeCoin(orb::GameObject& coin);
  void reachRabbit();
  void whirl();
  void touchCard(orb::GameObject& card);
  void caughtByQueen();
  // Hands her body back to the joystick, or takes it away.
  void setMotorEnabled(bool on);
};
