// Every test of this program runs with the fixture text document installed, as the page runs
// only after the vault is in.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "vespera/texts.hpp"

namespace {

class InstalledTexts : public ::testing::Environment {
 public:
  void SetUp() override {
    std::ifstream in(VESPERA_TEXT_FIXTURE);
    ASSERT_TRUE(in) << "cannot open " << VESPERA_TEXT_FIXTURE;
    std::stringstream text;
    text << in.rdbuf();
    const auto error = vespera::installTexts(text.str());
    ASSERT_FALSE(error.has_value()) << *error;
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new InstalledTexts);
  return RUN_ALL_TESTS();
}
