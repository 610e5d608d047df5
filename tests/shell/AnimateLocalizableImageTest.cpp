/*
 * Runs an image animation one frame at a time on a headless host and checks in which frame its
 * picture changes and to what. makeAnimation builds the component with an English and a Spanish
 * sequence, and ticksOver turns a run into a list of Tick records that tests compare with expected
 * ones. Frame numbers count from the start of the host, so an expected tick includes the frames a
 * test has already stepped.
 */
#include "shell/AnimateLocalizableImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "tests/shell/ShellFixture.h"

namespace shell::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct Tick {
  long long frame;
  std::string shown;
  friend bool operator==(const Tick&, const Tick&) = default;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside Tick
// for failures to print readable ticks.
void PrintTo(const Tick& t, std::ostream* os) {
  *os << "frame " << t.frame << ": " << t.shown;
}

class AnimateLocalizableImageTest : public ShellFixture {
 protected:
  AnimateLocalizableImage* makeAnimation(AnimateLocalizableImage::Frames english,
                                         AnimateLocalizableImage::Frames spanish) {
    return makeOnImage<AnimateLocalizableImage>("Animation", [&](auto& a) {
      // The two seconds cover the whole sequence, not one picture: four frames give an interval of
      // 0.5 s, two frames give 1 s.
      a.duration = 2;
      a.EnSprites = std::move(english);
      a.EsSprites = std::move(spanish);
    });
  }

  // Numbers the names from 0, so frames("en", 4) gives en0 to en3. A count of 0 gives an empty
  // sequence.
  static AnimateLocalizableImage::Frames frames(const std::string& prefix, int count) {
    AnimateLocalizableImage::Frames made;
    for (int i = 0; i < count; ++i) {
      made.push_back(sprite(prefix + std::to_string(i)));
    }
    return made;
  }

  // Steps `frames` frames and notes each tick: the frame it happened in and the picture shown.
  std::vector<Tick> ticksOver(AnimateLocalizableImage& animation, int frameCount,
                              double frameSeconds) {
    std::vector<Tick> ticks;
    const orb::Image& image = *animation.getComponent<orb::Image>();
    for (int i = 0; i < frameCount; ++i) {
      const int before = animation.index;
      host.step(1, frameSeconds);
      // A tick is recognised by the index moving on, so one that left the index unchanged would
      // not be recorded.
      if (animation.index != before) {
        ticks.push_back({orb::Time::frameCount(), shown(image)});
      }
    }
    return ticks;
  }
};

struct TickCase {
  double frameSeconds;
  std::vector<long long> tickFrames;
};

void PrintTo(const TickCase& c, std::ostream* os) {
  *os << c.frameSeconds << " s frames";
}

class AnimationTicks : public AnimateLocalizableImageTest,
                       public ::testing::WithParamInterface<TickCase> {};

// Start runs in the first frame, before that frame's update, so the first update already counts
// the first frame time. At 0.2 s a tick comes at 0.6 s; keeping the 0.1 s beyond the interval
// would bring the next one a frame early.
TEST_P(AnimationTicks, TickOnTheFirstFrameWithAnIntervalGatheredRestartingTheTimerFromZero) {
  const TickCase& c = GetParam();
  AnimateLocalizableImage* animation = makeAnimation(frames("en", 4), frames("es", 4));
  // The run ends exactly on the last expected tick. That is what makes the check for a timer of 0
  // below valid.
  const std::vector<Tick> ticks =
      ticksOver(*animation, static_cast<int>(c.tickFrames.back()), c.frameSeconds);
  // Holds one picture for each expected tick and wraps to en0 after en3. A case with more than six
  // tick frames would need a longer list.
  const std::vector<std::string> order{"en0", "en1", "en2", "en3", "en0", "en1"};
  std::vector<Tick> expected;
  for (std::size_t i = 0; i < c.tickFrames.size(); ++i) {
    expected.push_back({c.tickFrames[i], order[i]});
  }
  EXPECT_THAT(ticks, ElementsAreArray(expected));
  EXPECT_EQ(animation->timer, 0);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, AnimationTicks,
                         ::testing::Values(TickCase{0.1, {5, 10, 15, 20, 25, 30}},
                                           TickCase{0.2, {3, 6, 9, 12, 15, 18}}));

TEST_F(AnimateLocalizableImageTest, FirstFrameShowsAtStartAndStaysForTwoIntervals) {
  AnimateLocalizableImage* animation = makeAnimation(frames("en", 4), frames("es", 4));
  const orb::Image& image = *animation->getComponent<orb::Image>();
  // The object is already active, but no frame has run, so no picture has been set yet.
  EXPECT_EQ(shown(image), "");
  std::vector<std::string> seen;
  for (int i = 0; i < 10; ++i) {
    host.step(1, 0.1);
    seen.push_back(shown(image));
  }
  // Start shows en0, the first tick in frame 5 shows en0 again, and only the second tick in frame
  // 10 moves on to en1.
  EXPECT_THAT(seen,
              ElementsAre("en0", "en0", "en0", "en0", "en0", "en0", "en0", "en0", "en0", "en1"));
}

TEST_F(AnimateLocalizableImageTest, SpanishDeviceShowsTheSpanishSequence) {
  device.setLanguageOverride(orb::SystemLanguage::Spanish);
  AnimateLocalizableImage* animation = makeAnimation(frames("en", 4), frames("es", 4));
  EXPECT_THAT(ticksOver(*animation, 10, 0.1), ElementsAre(Tick{5, "es0"}, Tick{10, "es1"}));
}

TEST_F(AnimateLocalizableImageTest, LanguageChangeToAShorterSequenceStaysInsideIt) {
  AnimateLocalizableImage* animation = makeAnimation(frames("en", 4), frames("es", 2));
  ticksOver(*animation, 15, 0.1);  // ticks showed en0, en1, en2; en3 is next
  ASSERT_EQ(animation->index, 3);
  device.setLanguageOverride(orb::SystemLanguage::Spanish);
  // Two Spanish frames: a one-second interval.
  EXPECT_THAT(ticksOver(*animation, 20, 0.1), ElementsAre(Tick{25, "es1"}, Tick{35, "es0"}));
}

TEST_F(AnimateLocalizableImageTest, SequenceWithoutFramesShowsNothingAndIsReported) {
  // Only the English sequence is empty, and the device speaks English. The Spanish frames must not
  // be used in its place.
  AnimateLocalizableImage* animation = makeAnimation({}, frames("es", 2));
  host.step(10, 0.1);
  EXPECT_EQ(shown(*animation->getComponent<orb::Image>()), "");
  EXPECT_TRUE(orb::Log::contains("AnimateLocalizableImage on 'Animation': no frames"));
}

}  // namespace
}  // namespace shell::test
