/*
 * Drives an Input service through whole frames and checks what game code reads from it. Tests
 * queue raw events, host.step() applies them at the start of the next frame, and the results are
 * read either by a KeyWatcher inside the frame or directly from input afterwards. The pressed and
 * released states last one frame, while held keys, touches and the stick persist until a later
 * event changes them. Touches are followed by finger number, and attached sources can supply
 * events of their own as a frame begins.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "tests/platform/input/InputFixture.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;

// Writes what one key reads in every update and late update, as "held/down/up" letters.
class KeyWatcher : public Behaviour {
 public:
  explicit KeyWatcher(Key key) : key_(key) {}
  std::vector<std::string> seen;
  int backPresses = 0;

 protected:
  void update() override {
    seen.push_back(read());
    backPresses += Service<Input>::get().backPressed() ? 1 : 0;
  }
  // Extends the entry that update() added in the same frame, so update() must have run first.
  // Equal halves around the bar show that the state did not change during the frame.
  void lateUpdate() override { seen.back().append("|").append(read()); }

 private:
  std::string read() const {
    const Input& input = Service<Input>::get();
    std::string s;
    s += input.getKey(key_) ? 'H' : '-';
    s += input.getKeyDown(key_) ? 'D' : '-';
    s += input.getKeyUp(key_) ? 'U' : '-';
    return s;
  }
  Key key_;
};

// Queues a key press from inside a frame.
class KeyPresser : public Behaviour {
 public:
  bool pressNow = false;

 protected:
  void update() override {
    if (pressNow) {
      // This runs after the frame's events have been applied, so the press has to wait for the
      // next frame.
      Service<Input>::get().queueKeyDown(Key::Space);
      pressNow = false;
    }
  }
};

class InputTest : public InputFixture {
 protected:
  // Spends one frame on bringing the watcher in and discards its reading, so that the first entry
  // a test sees belongs to its own first step.
  InputTest() {
    watcher = GameObject::create("Watcher")->addComponent<KeyWatcher>(Key::Space);
    host.step();
    watcher->seen.clear();
  }

  KeyWatcher* watcher = nullptr;
};

TEST_F(InputTest, AKeyIsDownInItsFirstFrameHeldUntilReleasedAndUpInTheReleaseFrame) {
  input.queueKeyDown(Key::Space);
  host.step(2);
  input.queueKeyUp(Key::Space);
  host.step(2);
  // One entry per frame: D shows only in the first, H lasts through the second, and U shows once
  // with H already gone.
  EXPECT_THAT(watcher->seen, ElementsAre("HD-|HD-", "H--|H--", "--U|--U", "---|---"));
}

TEST_F(InputTest, EventsQueuedDuringAFrameTakeEffectAtTheNextFrame) {
  auto* presser = GameObject::create("Presser")->addComponent<KeyPresser>();
  // Gives the presser a frame of its own before the readings that count.
  host.step();
  watcher->seen.clear();
  presser->pressNow = true;
  host.step(2);
  EXPECT_THAT(watcher->seen, ElementsAre("---|---", "HD-|HD-"));
}

TEST_F(InputTest, APressAndReleaseInOneFrameReadsDownAndUpButNotHeld) {
  input.queueKeyDown(Key::Space);
  input.queueKeyUp(Key::Space);
  host.step(2);
  // Both edges are kept even though the key ends the frame released, so a quick tap is not lost.
  EXPECT_THAT(watcher->seen, ElementsAre("-DU|-DU", "---|---"));
}

TEST_F(InputTest, KeyRepeatWhileHeldAndAReleaseOfAnIdleKeyChangeNothing) {
  // Releasing a key that is not held must produce no U in the first entry.
  input.queueKeyUp(Key::Space);
  input.queueKeyDown(Key::Space);
  host.step();
  input.queueKeyDown(Key::Space);
  host.step();
  EXPECT_THAT(watcher->seen, ElementsAre("HD-|HD-", "H--|H--"));
}

TEST_F(InputTest, TheBackKeyIsPressedOncePerPressOfEscapeOnly) {
  input.queueKeyDown(Key::Return);
  input.queueKeyDown(Key::Space);
  host.step();
  EXPECT_EQ(watcher->backPresses, 0);
  input.queueKeyDown(Key::Escape);
  host.step();
  // Repeats five downs without a release; they count as the same press, so the total stays at 1.
  for (int repeat = 0; repeat < 5; ++repeat) {
    input.queueKeyDown(Key::Escape);
    host.step();
  }
  EXPECT_EQ(watcher->backPresses, 1);
  EXPECT_TRUE(input.getKey(Key::Escape));
  input.queueKeyUp(Key::Escape);
  host.step();
  input.queueKeyDown(Key::Escape);
  // Only the first of these three frames counts as a press, which takes the total from 1 to 2.
  host.step(3);
  EXPECT_EQ(watcher->backPresses, 2);
}

TEST_F(InputTest, KeysAreIndependentOfEachOther) {
  input.queueKeyDown(Key::W);
  input.queueKeyDown(Key::LeftArrow);
  host.step();
  input.queueKeyUp(Key::W);
  host.step();
  EXPECT_FALSE(input.getKey(Key::W));
  EXPECT_TRUE(input.getKeyUp(Key::W));
  EXPECT_TRUE(input.getKey(Key::LeftArrow));
  EXPECT_FALSE(input.getKeyUp(Key::LeftArrow));
  EXPECT_FALSE(input.getKey(Key::A));
}

TEST_F(InputTest, AFingerIsPressedHeldMovedAndReleasedOverFrames) {
  input.queuePointerDown(3, {100, 200});
  host.step();
  EXPECT_TRUE(input.pointerPressed());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_FALSE(input.pointerReleased());
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.pointerPosition(), (Vec2{100, 200}));
  ASSERT_NE(input.findTouch(3), nullptr);
  EXPECT_TRUE(input.findTouch(3)->began);

  input.queuePointerMove(3, {150, 260});
  host.step();
  EXPECT_FALSE(input.pointerPressed());
  const Touch* moved = input.findTouch(3);
  ASSERT_NE(moved, nullptr);
  EXPECT_FALSE(moved->began);
  EXPECT_EQ(moved->position, (Vec2{150, 260}));
  // The press position keeps the starting point while the position follows the finger, so a drag
  // distance can be taken from the two.
  EXPECT_EQ(moved->pressPosition, (Vec2{100, 200}));

  input.queuePointerUp(3, {160, 270});
  host.step();
  EXPECT_TRUE(input.pointerReleased());
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(input.touchCount(), 1);  // still listed in the frame it was lifted
  EXPECT_TRUE(input.findTouch(3)->ended);

  host.step();
  EXPECT_FALSE(input.pointerReleased());
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.findTouch(3), nullptr);
}

TEST_F(InputTest, ATouchRemembersTheWallClockTimeOfItsPress) {
  host.step(4);
  input.queuePointerDown(0, {10, 10});
  host.step(3);
  // The constructor ran 1 frame and step(4) brings it to 5, so the queued press is applied in
  // frame 6. The time stays that of the press although two more frames follow.
  EXPECT_NEAR(input.findTouch(0)->pressTime, 6 * TestHost::kFrame, 1e-9);  // frame 6
}

TEST_F(InputTest, TwoFingersAreTrackedApart) {
  input.queuePointerDown(1, {10, 10});
  input.queuePointerDown(2, {500, 500});
  host.step();
  input.queuePointerUp(1, {10, 10});
  input.queuePointerMove(2, {520, 500});
  host.step();
  // Released and held are both true here, because finger 1 lifts while finger 2 stays down.
  EXPECT_TRUE(input.pointerReleased());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_TRUE(input.findTouch(1)->ended);
  EXPECT_FALSE(input.findTouch(2)->ended);
  EXPECT_EQ(input.findTouch(2)->position, (Vec2{520, 500}));
  host.step();
  // The lifted finger was still listed in its last frame and only now drops out, leaving finger 2.
  EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputTest, AFingerReportedDownTwiceHasOnlyMoved) {
  input.queuePointerDown(1, {10, 10});
  host.step();
  // A second down without a lift updates the position only: it is no new press, and the press
  // position stays at {10, 10}.
  input.queuePointerDown(1, {40, 10});
  host.step();
  EXPECT_FALSE(input.pointerPressed());
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.findTouch(1)->position, (Vec2{40, 10}));
  EXPECT_EQ(input.findTouch(1)->pressPosition, (Vec2{10, 10}));
}

TEST_F(InputTest, AFingerLiftedAndPutDownAgainInOneFrameIsListedTwice) {
  input.queuePointerDown(1, {10, 10});
  host.step();
  input.queuePointerUp(1, {10, 10});
  input.queuePointerDown(1, {300, 300});
  host.step();
  // The ended touch and the new one share finger number 1, so they are told apart by their place
  // in the list, the older first.
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_TRUE(input.touches()[0].ended);
  EXPECT_TRUE(input.touches()[1].began);
  EXPECT_EQ(input.touches()[1].pressPosition, (Vec2{300, 300}));
  host.step();
  EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputTest, FingersBeyondTheLimitAreIgnored) {
  for (int finger = 0; finger < static_cast<int>(Input::kMaxTouches) + 3; ++finger) {
    input.queuePointerDown(finger, {10.0f * static_cast<float>(finger), 10});
  }
  host.step();
  EXPECT_EQ(input.touchCount(), static_cast<int>(Input::kMaxTouches));
  // Finger numbers start at 0, so the one equal to kMaxTouches is the first that found no room.
  EXPECT_EQ(input.findTouch(static_cast<int>(Input::kMaxTouches)), nullptr);
}

TEST_F(InputTest, MovesAndLiftsOfUnknownFingersOnlyMoveThePointer) {
  input.queuePointerMove(7, {30, 40});
  input.queuePointerUp(8, {50, 60});
  host.step();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.pointerReleased());
  // The move of unknown finger 7 sets the pointer, but the later lift of finger 8 at {50, 60} does
  // not, so {30, 40} remains.
  EXPECT_EQ(input.pointerPosition(), (Vec2{30, 40}));
}

// Reports a key press every frame it is asked, and counts the frames.
class RepeatingSource : public InputSource {
 public:
  int fed = 0;
  void feed(Input& input) override {
    ++fed;
    // The release makes the press in the next frame count as new; without it, later presses would
    // be repeats of a held key.
    input.queueKeyDown(Key::Space);
    input.queueKeyUp(Key::Space);
  }
};

TEST_F(InputTest, AttachedSourcesAreAskedOnceAFrameForThatFramesEvents) {
  RepeatingSource source;
  input.addSource(source);
  // Adding the same source again has no effect: two frames give 2 feeds, not 4, and one removal is
  // enough to stop them.
  input.addSource(source);
  host.step(2);
  EXPECT_EQ(source.fed, 2);
  EXPECT_THAT(watcher->seen, ElementsAre("-DU|-DU", "-DU|-DU"));
  input.removeSource(source);
  host.step();
  EXPECT_EQ(source.fed, 2);
  EXPECT_EQ(watcher->seen.back(), "---|---");
}

TEST_F(InputTest, TheStickReadsCentredUntilReportedThenWhereItWasLastReported) {
  EXPECT_EQ(input.stick(), (Vec2{}));
  input.queueStickMoved({0.5f, -0.25f});
  EXPECT_EQ(input.stick(), (Vec2{}));  // queued events wait for the next frame
  host.step();
  EXPECT_EQ(input.stick(), (Vec2{0.5f, -0.25f}));
  host.step(3);
  EXPECT_EQ(input.stick(), (Vec2{0.5f, -0.25f}));
  // Of two reports in one frame the last one wins as a whole; the x of 1 is not kept.
  input.queueStickMoved({1, 0});
  input.queueStickMoved({0, 0.75f});
  host.step();
  EXPECT_EQ(input.stick(), (Vec2{0, 0.75f}));
  input.queueStickMoved({});
  host.step();
  EXPECT_EQ(input.stick(), (Vec2{}));
}

TEST_F(InputTest, StickAxesReportedOutOfRangeAreClampedEachToItsRange) {
  struct Case {
    Vec2 reported;
    Vec2 read;
  };
  // Each axis is limited to -1 to 1 by itself, without scaling the other: {-3, 0.5} reads as {-1,
  // 0.5}, and {4, -4} as {1, -1}, which is longer than 1.
  const Case cases[] = {
      {{2, 0}, {1, 0}},
      {{-3, 0.5f}, {-1, 0.5f}},
      {{0.25f, 1.5f}, {0.25f, 1}},
      {{4, -4}, {1, -1}},
  };
  for (const Case& c : cases) {
    // Names the reported value in a failure message, since the cases share one check.
    SCOPED_TRACE(::testing::Message() << "reported " << c.reported.x << ", " << c.reported.y);
    input.queueStickMoved(c.reported);
    host.step();
    EXPECT_EQ(input.stick(), c.read);
  }
}

}  // namespace
}  // namespace orb::test
