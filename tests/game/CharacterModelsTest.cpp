// What the characters and items are made of: each fits the unit box, stands on its feet, and
// wears the colours that tell it apart.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/CharacterModels.h"
#include "game/ItemModels.h"
#include "platform/render/Srgb.h"

namespace {

// True when some corner's colour is within a small distance of `wanted` (an sRGB colour).
bool wears(const Model& model, orb::Color wanted) {
  // Vertex colours are compared in linear space, so the sRGB colour from the test case is
  // converted first; unconverted, the mid-range channels would not match.
  const orb::Color linear = orb::fromSrgb(wanted);
  for (const orb::MeshVertex& v : model.mesh.data().vertices) {
    // The differences of the three channels are added up and alpha is left out, so 0.02 is the
    // total allowed for red, green and blue together.
    const float d = std::abs(v.colour.r - linear.r) + std::abs(v.colour.g - linear.g) +
                    std::abs(v.colour.b - linear.b);
    if (d < 0.02f) {
      return true;
    }
  }
  return false;
}

// One model with what is expected of it. The model is held as a function, so it is fetched inside
// the running test and not while the cases are being registered.
struct ModelCase {
  std::string name;
  std::function<const Model&()> model;
  std::vector<orb::Color> colours;
  bool standsOnItsFeet;
};

class ModelsTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelsTest, FitsTheUnitBoxAndWearsItsColours) {
  const Model& model = GetParam().model();
  const orb::MeshData& data = model.mesh.data();
  ASSERT_FALSE(data.vertices.empty());
  EXPECT_EQ(data.indices.size() % 3, 0u);
  for (std::uint32_t index : data.indices) {
    ASSERT_LT(index, data.vertices.size());
  }
  // Starting from a real vertex keeps the bounds honest; starting from zero would put the origin
  // inside the box even if no vertex reached it. The check above that the mesh is not empty makes
  // front() valid.
  orb::Vec3 low = data.vertices.front().position;
  orb::Vec3 high = low;
  for (const orb::MeshVertex& v : data.vertices) {
    low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y),
           std::min(low.z, v.position.z)};
    high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
            std::max(high.z, v.position.z)};
    EXPECT_NEAR(v.normal.length(), 1, 1e-3f);
  }
  // The mesh has to touch both ends of the unit box on the three axes, not merely fit inside it,
  // so that the model's size alone gives its real dimensions.
  for (float edge : {low.x, low.y, low.z}) {
    EXPECT_NEAR(edge, -0.5f, 1e-4f);
  }
  for (float edge : {high.x, high.y, high.z}) {
    EXPECT_NEAR(edge, 0.5f, 1e-4f);
  }
  if (GetParam().standsOnItsFeet) {
    // The mesh reaches down to -0.5, which is half the height below the centre once scaled. A
    // model 1.8 high needs its centre at 0.9 for its lowest point to be at 0.
    EXPECT_NEAR(model.centre.y, model.size.y / 2, 1e-4f) << "its feet at its object's origin";
  }
  for (const orb::Color& colour : GetParam().colours) {
    EXPECT_TRUE(wears(model, colour)) << colour.r << " " << colour.g << " " << colour.b;
  }
}

// The last argument names a case after its model, so a failure reads as Queen or Coin instead of
// an index. GoogleTest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Characters, ModelsTest,
    ::testing::Values(
        // A blue dress, a white apron, fair hair.
        ModelCase{"Heroine",
                  CharacterModels::heroine,
                  {{0.22f, 0.52f, 0.95f, 1}, {0.98f, 0.97f, 0.94f, 1}, {1.0f, 0.82f, 0.32f, 1}},
                  true},
        // A red dress and a golden crown.
        ModelCase{"Queen",
                  CharacterModels::queen,
                  {{0.86f, 0.08f, 0.16f, 1}, {1.0f, 0.78f, 0.20f, 1}},
                  true},
        ModelCase{"Cat", CharacterModels::cat, {{0.62f, 0.34f, 0.78f, 1}}, true},
        // White, in a red waistcoat, on the golden exit pad.
        ModelCase{"Rabbit",
                  CharacterModels::rabbit,
                  {{0.98f, 0.97f, 0.94f, 1}, {0.85f, 0.12f, 0.2f, 1}, {1.0f, 0.70f, 0.22f, 1}},
                  true},
        ModelCase{"Coin", ItemModels::coin, {{1.0f, 0.72f, 0.12f, 1}}, false},
        ModelCase{"Potion", ItemModels::potion, {{1, 1, 1, 1}}, false},
        ModelCase{"Alert", ItemModels::alert, {{1.0f, 0.88f, 0.15f, 1}}, false},
        ModelCase{"Sparkles", ItemModels::sparkles, {{1, 1, 1, 1}}, false}),
    [](const auto& info) { return info.param.name; });

TEST(CharacterModelsTest, TheQueenFillsHerColliderAndTheCoinIsThin) {
  const orb::Vec3 queen = CharacterModels::queen().size;
  EXPECT_NEAR(queen.x, 0.8f, 0.01f);
  EXPECT_NEAR(queen.z, 0.8f, 0.01f);
  EXPECT_NEAR(queen.y, 1.8f, 0.02f);
  const orb::Vec3 coin = ItemModels::coin().size;
  EXPECT_LT(coin.z, coin.x / 5);
}

}  // namespace
